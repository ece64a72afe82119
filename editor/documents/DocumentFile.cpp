// The texts of the four document kinds and the document's file state.
#include "documents/DocumentFile.h"

int g_DocumentHasPath = 0;
int g_SaveToKnownPath = 0;

namespace {

// Rows follow DOC_PROJECT through DOC_STATIC_OBJECT and are indexed by kind − DOC_PROJECT. Each
// row's strings follow the field order of DocumentKindTexts.
const DocumentKindTexts kKindTexts[] = {
    {"orv", "Проект (*.orv*)| *.orv* ||", "*.orv*", "Ortavel ( проект )  -  [  ", "Сохранение проекта...",
     "Сохранить изменения в проекте?"},
    {"yob", "Управляемый объект (*.yob*)| *.yob* ||", "*.yob*", "Ortavel ( управляемый объект )  -  [  ",
     "Сохранение упр. объекта...", "Сохранить изменения в управляемом объекте?"},
    {"aob", "Автономно управляемый объект (*.aob*)| *.aob* ||", "*.aob*",
     "Ortavel ( автономно управляемый объект )  -  [  ", "Сохранение авт. упр. объекта...",
     "Сохранить изменения в автономно управляемом объекте?"},
    {"nob", "Неподвижный объект (*.nob*)| *.nob* ||", "*.nob*", "Ortavel ( неподвижный объект )  -  [  ",
     "Сохранение неподвижного объекта...", "Сохранить изменения в неподвижном объекте?"},
};

}  // namespace

const DocumentKindTexts& KindTexts(int kind)
{
    // This check keeps the index inside the four rows; kind 0 or 7, for example, would otherwise
    // read past the table.
    if (kind < DOC_PROJECT || kind > DOC_STATIC_OBJECT)
        kind = DOC_PROJECT;
    return kKindTexts[kind - DOC_PROJECT];
}

std::string DocumentTitle(int kind, const std::string& fileName)
{
    // For a project named "a.orv", the result is the project's title prefix, then "a.orv", then
    // kTitleSuffix, which closes the bracket that the prefix opens.
    return KindTexts(kind).titlePrefix + fileName + kTitleSuffix;
}
