// Threads under qemu-user, without the engine:
//   threads start    a second thread started and joined
//   threads barrier  two threads meeting 100,000 times at a std::barrier
//   threads atomic   the same through std::atomic wait and notify
// Dynamically linked for i386, all three hang under qemu-i386 7.2 with the
// main thread spinning before it asks for the second one (no clone in
// QEMU_STRACE); linked statically, or for aarch64 or s390x, they finish at
// once. scripts/cross-test.sh i386 runs them to tell whether threads can
// be tried there.
#include <atomic>
#include <barrier>
#include <string_view>
#include <thread>

int main(int argc, char** argv)
{
    constexpr int kRounds = 100000;
    const std::string_view mode = argc > 1 ? argv[1] : "start";
    if (mode == "start") {
        std::thread([] {}).join();
    } else if (mode == "barrier") {
        std::barrier<> meeting(2);
        std::thread other([&] {
            for (int i = 0; i < kRounds; ++i) meeting.arrive_and_wait();
        });
        for (int i = 0; i < kRounds; ++i) meeting.arrive_and_wait();
        other.join();
    } else {
        std::atomic<int> turn{0};  // odd: the other thread's turn
        std::thread other([&] {
            for (int i = 0; i < kRounds; ++i) {
                turn.wait(2 * i);
                turn.store(2 * i + 2);
                turn.notify_one();
            }
        });
        for (int i = 0; i < kRounds; ++i) {
            turn.store(2 * i + 1);
            turn.notify_one();
            turn.wait(2 * i + 1);
        }
        other.join();
    }
}
