#include <limits.h>
#include <poll.h>
#include <sched.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "cli/System.h"

namespace {

void WaitFor(int fd, short event)
{
    pollfd wanted{fd, event, 0};
    (void)::poll(&wanted, 1, -1);
}

}  // namespace

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

long ReadSome(int fd, char* into, std::size_t most) { return ::read(fd, into, most); }

bool ReadWouldNotWait(int fd)
{
    pollfd input{fd, POLLIN, 0};
    return ::poll(&input, 1, 0) != 0;
}

void WaitUntilReadable(int fd) { WaitFor(fd, POLLIN); }

void WaitUntilWritable(int fd) { WaitFor(fd, POLLOUT); }

long WriteSome(int fd, const std::string_view* texts, std::size_t count)
{
    static_assert(kMostTextsPerWrite <= IOV_MAX);
    iovec pending[kMostTextsPerWrite];
    count = std::min(count, kMostTextsPerWrite);
    for (std::size_t i = 0; i < count; ++i) pending[i] = {const_cast<char*>(texts[i].data()), texts[i].size()};
    return ::writev(fd, pending, static_cast<int>(count));
}

bool CloseDescriptor(int fd) { return ::close(fd) == 0; }

// conversion/LocaleDecimalSeparatorPosix.cpp reads these variables.
std::string_view SeparatorDefaultHelp()
{
    return " (default: the radix\n"
           "                 character of the locale named by the first of LC_ALL,\n"
           "                 LC_NUMERIC and LANG that is set, else '.')\n";
}

unsigned AvailableCores()
{
    cpu_set_t set;
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}
