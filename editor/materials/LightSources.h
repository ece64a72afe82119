// What the light-source commands and their dialog share: the name proposal,
// the judgement of a typed name, and which sources light at all.
#pragma once

#include "shell/MaterialTables.h"

#include <string>

class CWnd;

constexpr char kLightSourceBaseName[] = "Источник света";

// `first` when none of names[0..count-1] holds it, otherwise the first of
// "Источник света №2", "Источник света №3", ... that none holds.
std::string ProposedLightSourceName(const std::string* names, int count,
                                    const std::string& first = kLightSourceBaseName);

// True when `name` may name source `self` among names[0..count-1] (self -1
// for a new source); otherwise shows the stop box that says why over `owner`.
bool AcceptableLightSourceName(CWnd& owner, const std::string& name, const std::string* names, int count, int self);

// A range of 0 or less, which only a document can bring, lights nothing.
inline bool LightSourceLights(const LightSource& light) { return light.Range > 0.0; }
