/*
 * Looks the errno value up in a short table of causes a user can mend, where several codes share
 * one Russian sentence. The first matching entry wins, and any code not listed falls back to
 * strerror.
 */
#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace {

struct ErrorReason {
    int code;
    const char* text;
};

const ErrorReason kReasons[] = {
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
};

}  // namespace

std::string SystemErrorText(int code)
{
    for (const ErrorReason& reason : kReasons)
        if (reason.code == code)
            return reason.text;
    return std::strerror(code);
}
