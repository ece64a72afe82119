// A stand-in for the desktop's opener (xdg-open), first on PATH while it
// lives: it records what it was asked to open in a file of its folder. With
// `present` false the folder holds no opener and PATH is only that folder, so
// nothing can be opened at all.
#pragma once

#include "platform/Shell.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A started program runs on its own; its result file appears when it is done.
// Writers put it in place by a rename, so a file that exists is whole. Empty
// when it has not appeared within ten seconds.
inline std::string WaitForWholeFile(const std::string& path)
{
    constexpr int kPolls = 1000;
    constexpr unsigned kPollMs = 10;
    for (int i = 0; i < kPolls && !std::filesystem::exists(path); ++i)
        Sleep(kPollMs);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DesktopOpenerStandIn {
public:
    explicit DesktopOpenerStandIn(const std::filesystem::path& folder, bool present = true)
        : m_record((folder / "opened.txt").string())
    {
        const std::filesystem::path bin = folder / "bin";
        std::filesystem::create_directories(bin);
        if (present) {
            const std::filesystem::path opener = bin / "xdg-open";
            std::ofstream(opener) << "#!/bin/sh\necho \"$@\" > '" << m_record << ".tmp'\nmv '" << m_record
                                  << ".tmp' '" << m_record << "'\n";
            std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        }
        const char* path = std::getenv("PATH");
        m_savedPath = path ? path : "";
        const std::string searched = present ? bin.string() + ":" + m_savedPath : bin.string();
        setenv("PATH", searched.c_str(), 1);
    }
    ~DesktopOpenerStandIn() { setenv("PATH", m_savedPath.c_str(), 1); }
    DesktopOpenerStandIn(const DesktopOpenerStandIn&) = delete;
    DesktopOpenerStandIn& operator=(const DesktopOpenerStandIn&) = delete;

    // What the opener was asked to open last (its arguments and a line end),
    // waited for; the record is taken away.
    std::string TakeOpened()
    {
        std::string opened = WaitForWholeFile(m_record);
        std::filesystem::remove(m_record);
        return opened;
    }

private:
    std::string m_record;
    std::string m_savedPath;
};
