// The buffer path allocates no memory: every allocation in this program is
// counted while a test asks for it.
#include <gtest/gtest.h>
#include <atomic>
#include <cstdlib>
#include <new>
#include "fake_platform.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
} // namespace

namespace {
void *counted(size_t size) noexcept {
    if (counting)
        ++allocations;
    return std::malloc(size ? size : 1);
}
void *countedOrThrow(size_t size) {
    if (void *block = counted(size))
        return block;
    throw std::bad_alloc();
}
} // namespace

// Every form of new and delete goes through malloc and free, so that the
// sanitizer sees matching pairs.
void *operator new(size_t size) { return countedOrThrow(size); }
void *operator new[](size_t size) { return countedOrThrow(size); }
void *operator new(size_t size, const std::nothrow_t &) noexcept { return counted(size); }
void *operator new[](size_t size, const std::nothrow_t &) noexcept { return counted(size); }
void operator delete(void *block) noexcept { std::free(block); }
void operator delete[](void *block) noexcept { std::free(block); }
void operator delete(void *block, size_t) noexcept { std::free(block); }
void operator delete[](void *block, size_t) noexcept { std::free(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { std::free(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept { std::free(block); }

namespace lindra::test {
namespace {

class Allocation : public HostTest {};

TEST_F(Allocation, ProcessingABufferAllocatesNothing) {
    addStandardTypes();
    initHost();
    for (int32_t filter : {kOffset, kDouble, kInvert})
        ASSERT_EQ(host.addFilterToLine(static_cast<uint32_t>(filter), 1, 2), 0);
    ASSERT_EQ(host.processStart(1, 2, 0), 0);
    std::vector<int16_t> buffer = ramp(4096);
    counting = true;
    for (int i = 0; i < 100; ++i)
        process(1, 2, buffer);
    counting = false;
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(fake.lastEnd, 100 * 92 * kUnitsPerMillisecond) << "every buffer went through";
}

} // namespace
} // namespace lindra::test
