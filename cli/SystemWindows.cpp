// conversor-cli's system calls on Windows, on the handles beneath the C
// library's descriptors 0, 1 and 2. Handles are blocking, so nothing waits
// out EAGAIN here; a pipe tells whether a read would wait by what it holds
// (PeekNamedPipe), and a console is written in UTF-16 so that accented
// letters show right whatever its code page.
#include <windows.h>
#include <io.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <string>
#include <thread>

#include "cli/System.h"

namespace {

HANDLE HandleOf(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

void SetErrnoFrom(DWORD error)
{
    switch (error) {
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: errno = EPIPE; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_ACCESS_DENIED: errno = EACCES; break;
    case ERROR_INVALID_HANDLE: errno = EBADF; break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: errno = ENOMEM; break;
    default: errno = EIO; break;
    }
}

// The end of a UTF-8 character cut by a write, kept for the next one.
std::string consoleCarry;

// The length of `text` up to its last whole UTF-8 character.
std::size_t WholeCharacters(const std::string& text)
{
    std::size_t end = text.size();
    std::size_t back = 0;
    while (back < 4 && back < end && (static_cast<unsigned char>(text[end - 1 - back]) & 0xC0) == 0x80) ++back;
    if (back < end) {
        const auto lead = static_cast<unsigned char>(text[end - 1 - back]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > back + 1) return end - 1 - back;
    }
    return end;
}

bool WriteConsoleUtf8(HANDLE console, const std::string& bytes)
{
    consoleCarry += bytes;
    const std::size_t whole = WholeCharacters(consoleCarry);
    if (whole == 0) return true;
    const int length = MultiByteToWideChar(CP_UTF8, 0, consoleCarry.data(), int(whole), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, consoleCarry.data(), int(whole), wide.data(), length);
    consoleCarry.erase(0, whole);
    DWORD done = 0;
    for (std::size_t at = 0; at < wide.size(); at += done)
        if (!WriteConsoleW(console, wide.data() + at, DWORD(wide.size() - at), &done, nullptr) || done == 0)
            return false;
    return true;
}

}  // namespace

bool IsTerminal(int fd) { return IsConsole(HandleOf(fd)); }

long ReadSome(int fd, char* into, std::size_t most)
{
    DWORD got = 0;
    if (ReadFile(HandleOf(fd), into, DWORD(std::min<std::size_t>(most, 1u << 30)), &got, nullptr)) return long(got);
    const DWORD error = GetLastError();
    // The writer closed its end: the end of the input.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    SetErrnoFrom(error);
    return -1;
}

bool ReadWouldNotWait(int fd)
{
    HANDLE handle = HandleOf(fd);
    switch (GetFileType(handle)) {
    case FILE_TYPE_PIPE: {
        DWORD available = 0;
        // A pipe whose writer has gone gives its end at once.
        if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) return true;
        return available > 0;
    }
    case FILE_TYPE_DISK: return true;
    default: return false;  // a console waits for the user
    }
}

void WaitUntilReadable(int) {}

void WaitUntilWritable(int) {}

long WriteSome(int fd, const std::string_view* texts, std::size_t count)
{
    HANDLE handle = HandleOf(fd);
    count = std::min(count, kMostTextsPerWrite);
    if (IsConsole(handle)) {
        std::string bytes;
        for (std::size_t i = 0; i < count; ++i) bytes.append(texts[i]);
        if (!WriteConsoleUtf8(handle, bytes)) {
            SetErrnoFrom(GetLastError());
            return -1;
        }
        return long(bytes.size());
    }
    long written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        DWORD done = 0;
        if (!WriteFile(handle, texts[i].data(), DWORD(texts[i].size()), &done, nullptr)) {
            if (written > 0) return written;
            SetErrnoFrom(GetLastError());
            return -1;
        }
        written += long(done);
        if (done < texts[i].size()) break;  // the rest goes with the next write
    }
    return written;
}

bool CloseDescriptor(int fd) { return _close(fd) == 0; }

// conversion/LocaleDecimalSeparatorWindows.cpp reads the user's regional
// settings; the environment's LC_* and LANG have no say.
std::string_view SeparatorDefaultHelp()
{
    return " (default: the\n"
           "                 decimal symbol of the user's regional settings,\n"
           "                 else '.')\n";
}

unsigned AvailableCores()
{
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return unsigned(std::popcount(static_cast<unsigned long long>(process)));
    return std::max(1u, std::thread::hardware_concurrency());
}
