// A failed system call told to a Russian user: the causes a user can mend in
// Russian, any other in the system's own words.
#include "platform/FileReplacement.h"
#include "platform/SystemErrorText.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

TEST(SystemErrorText, TheCommonCausesAreToldInRussianAndTheRestInTheSystemsWords)
{
    struct ReasonCase {
        int code;
        const char* text;  // null: the system's own
    };
    const ReasonCase kCases[] = {
        {EACCES, "нет прав на запись"},
        {EPERM, "нет прав на запись"},
        {ENOSPC, "на диске нет места"},
        {EDQUOT, "на диске нет места"},
        {EROFS, "диск доступен только для чтения"},
        {ENOENT, "путь ведёт в несуществующую папку"},
        {ENOTDIR, "путь ведёт в несуществующую папку"},
        {EEXIST, "на этом месте уже есть файл"},
        {EBUSY, "файл занят другой программой"},
        {ETXTBSY, "файл занят другой программой"},
        {EIO, nullptr},
        {EMLINK, nullptr},
    };
    for (const ReasonCase& c : kCases)
        EXPECT_EQ(SystemErrorText(c.code), c.text ? c.text : std::strerror(c.code)) << c.code;
}

TEST(SystemErrorText, AFileSavedIntoAMissingFolderFailsWithTheReasonInRussian)
{
    TempFolder folder;
    std::string error;

    EXPECT_FALSE(ReplaceFileAtomically(folder / "missing/level.orv", "bytes", error));

    EXPECT_EQ(error, "Не удалось создать временный файл: путь ведёт в несуществующую папку");
}

}  // namespace
