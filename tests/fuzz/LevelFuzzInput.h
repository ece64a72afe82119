// The level fuzzer's input: a level file, then optionally a NUL byte and the
// bytes of the level's lightmap picture, so that one input carries a lit
// level whole. A level file holds no NUL, so the first one parts the two; an
// input without one is tried whole as both.
#pragma once

#include <string_view>

struct LevelFuzzInput {
    std::string_view level;
    std::string_view lightmap;
};

inline LevelFuzzInput SplitLevelFuzzInput(std::string_view bytes)
{
    const std::size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos)
        return {bytes, bytes};
    return {bytes.substr(0, nul), bytes.substr(nul + 1)};
}
