// Replacing the files the editor writes so that a failure never damages
// what was there before.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// Writes `bytes` to `path` so that the old file survives any failure: into a
// temporary file beside it, flushed, then renamed over it, and the folder
// flushed so that the new name outlasts a crash. A symbolic link stays a
// link: its final target is the file replaced. False with `error` (Russian,
// for a stop box) when that failed; the old file is then untouched.
bool ReplaceFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

// One file of a replacement and its new contents.
struct FileContents {
    std::string path;
    std::string_view bytes;
};

// Whether two paths name one file once links, "." and ".." are followed, so
// that writing both would leave only the later one.
bool NameOneFile(const std::string& first, const std::string& second);

// Replaces the files together, each as ReplaceFileAtomically does: every one
// is written whole beside its target before the first is renamed, and they
// are renamed in order. When one cannot be put in place, those before it get
// their old files back, so that a failure leaves the old files, as far as the
// file system allows; an old file that cannot be given back stays beside its
// target under the name `error` gives it. False with `error`, which names the
// file it concerns.
bool ReplaceFilesTogether(std::span<const FileContents> files, std::string& error);

// One file's replacement in two steps, for a write whose outcome is settled
// later: Stage writes the new contents whole beside the target (and may run
// on a thread of its own), PutInPlace renames them over it and flushes the
// folder. Contents staged and never put in place are removed with it, and
// the old file stays.
class StagedReplacement {
public:
    explicit StagedReplacement(const std::string& path);
    ~StagedReplacement();
    StagedReplacement(const StagedReplacement&) = delete;
    StagedReplacement& operator=(const StagedReplacement&) = delete;

    // False with `error` (Russian, for a stop box) as ReplaceFileAtomically.
    bool Stage(std::string_view bytes, std::string& error);
    // The same for contents made piece by piece as they are written:
    // piece(0) .. piece(pieces - 1), each valid until the next is asked for.
    using Piece = std::function<std::string_view(std::size_t)>;
    bool Stage(std::size_t pieces, const Piece& piece, std::string& error);
    // After a Stage that succeeded.
    bool PutInPlace(std::string& error);

private:
    struct File;
    std::unique_ptr<File> m_File;
};
