/*
 * Checks a large byte buffer against the system. Its memory comes aligned, zeroed and writable, is
 * zeroed again on reuse, is copied into memory of its own and is released when the buffer is
 * destroyed. Large blocks must also carry the huge page advice. Each test runs over the same table
 * of sizes, which straddles the point where alignment switches from a page to a huge page. Mapped
 * state is read from the kernel: msync tells whether pages are still mapped, and /proc/self/smaps
 * gives the advice flags.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/bigbuffer.h"

namespace {

// sysconf reports the page size of the running system, so the alignment and unmapping checks do
// not assume 4096 bytes.
const size_t PageSize = static_cast<size_t>(::sysconf(_SC_PAGESIZE));

struct Case {
    const char* name;
    size_t size;
    size_t alignment;
};
// Sizes below a quarter of a huge page expect page alignment. From a quarter up they expect huge
// page alignment and, in the last test, the huge page advice.
const Case Sizes[] = {
    {"one byte", 1, PageSize},
    {"one page", 4096, PageSize},
    {"a page and a byte", 4097, PageSize},
    {"just under a quarter huge page", HugePageSize / 4 - 1, PageSize},
    {"a quarter huge page", HugePageSize / 4, HugePageSize},
    {"a 500 x 500 surface", 750000, HugePageSize},
    {"one huge page", HugePageSize, HugePageSize},
    {"three huge pages and a bit", 3 * HugePageSize + 5, HugePageSize},
};

bool AllBytesAre(const TBigBuffer& buffer, uint8_t value)
{
    for (size_t i = 0; i < buffer.Size(); ++i)
        if (buffer.Data()[i] != value)
            return false;
    return true;
}

// True when no page of [area, area + size) is mapped any more.
bool Unmapped(const uint8_t* area, size_t size)
{
    // msync on a page that is not mapped fails with ENOMEM; a success or any other error means
    // some page is still there.
    for (size_t offset = 0; offset < size; offset += PageSize)
        if (::msync(const_cast<uint8_t*>(area) + offset, PageSize, MS_ASYNC) == 0 || errno != ENOMEM)
            return false;
    return true;
}

// The VmFlags line of the mapping that holds `address`, from /proc/self/smaps.
std::string MappingFlags(const void* address)
{
    std::ifstream smaps("/proc/self/smaps");
    const uintptr_t at = reinterpret_cast<uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        uintptr_t begin = 0, end = 0;
        char dash = 0;
        std::istringstream range(line);
        // Only a mapping's header line reads as hex "begin-end" with its dash before the first
        // space. Field lines such as "Anonymous:" fail that test and leave `inside` as it was, so
        // a VmFlags line is taken only from the mapping that holds the address.
        if (range >> std::hex >> begin >> dash >> end && dash == '-' && line.find(' ') > line.find('-'))
            inside = begin <= at && at < end;
        else if (inside && line.rfind("VmFlags:", 0) == 0)
            return line;
    }
    // Empty when no mapping covers the address.
    return {};
}

TEST(BigBuffer, GivesAlignedZeroedWritableMemoryOfTheAskedSize)
{
    for (const Case& c : Sizes) {
        TBigBuffer buffer(c.size);
        ASSERT_NE(buffer.Data(), nullptr) << c.name;
        EXPECT_EQ(buffer.Size(), c.size) << c.name;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.Data()) % c.alignment, 0u) << c.name;
        EXPECT_TRUE(AllBytesAre(buffer, 0)) << c.name;
        // Writing every byte shows that the whole size is writable, not only the first page.
        for (size_t i = 0; i < c.size; ++i)
            buffer.Data()[i] = 0xA5;
        EXPECT_TRUE(AllBytesAre(buffer, 0xA5)) << c.name;
    }
}

TEST(BigBuffer, ReusedMemoryIsZeroedAgain)
{
    for (const Case& c : Sizes) {
        TBigBuffer buffer(c.size);
        std::fill(buffer.Data(), buffer.Data() + c.size, uint8_t{0x5A});
        const uint8_t* before = buffer.Data();
        // For 4097 bytes this asks for 2049. That is less than the buffer holds, so the block
        // stays where it is, and those 2049 bytes must read as zero again.
        buffer.AssignZeros(c.size / 2 + 1);
        EXPECT_EQ(buffer.Data(), before) << c.name << ": a smaller size keeps the memory";
        EXPECT_EQ(buffer.Size(), c.size / 2 + 1) << c.name;
        EXPECT_TRUE(AllBytesAre(buffer, 0)) << c.name;
    }
}

TEST(BigBuffer, CopiesHoldTheSameBytesInMemoryOfTheirOwn)
{
    for (const Case& c : Sizes) {
        TBigBuffer original(c.size);
        for (size_t i = 0; i < c.size; ++i)
            original.Data()[i] = static_cast<uint8_t>(i * 7 + 1);
        TBigBuffer copy(original);
        // Assigning over a 3-byte buffer checks that assignment takes the source's size rather
        // than keeping its own.
        TBigBuffer assigned(3);
        assigned = original;
        for (const TBigBuffer* other : {&copy, &assigned}) {
            ASSERT_EQ(other->Size(), c.size) << c.name;
            EXPECT_NE(other->Data(), original.Data()) << c.name;
            EXPECT_TRUE(std::equal(original.Data(), original.Data() + c.size, other->Data())) << c.name;
        }
        TBigBuffer moved(std::move(copy));
        // A moved-from buffer is left with a null block and size zero.
        EXPECT_EQ(copy.Data(), nullptr) << c.name;
        EXPECT_EQ(copy.Size(), 0u) << c.name;
        EXPECT_TRUE(std::equal(original.Data(), original.Data() + c.size, moved.Data())) << c.name;
    }
}

// Under the sanitizers: an empty surface or copy must not hand a null block
// to memset or memcpy.
TEST(BigBuffer, EmptyBlocksHoldNothing)
{
    // Size zero must survive construction, AssignZeros, copying and assignment, each reporting
    // size zero.
    TBigBuffer empty(0);
    EXPECT_EQ(empty.Size(), 0u);
    empty.AssignZeros(0);
    TBigBuffer copy(empty);
    EXPECT_EQ(copy.Size(), 0u);
    TBigBuffer emptied(100);
    emptied = empty;
    EXPECT_EQ(emptied.Size(), 0u);
}

TEST(BigBuffer, GivesItsMemoryBack)
{
    for (const Case& c : Sizes) {
        const uint8_t* area = nullptr;
        {
            TBigBuffer buffer(c.size);
            area = buffer.Data();
            ASSERT_FALSE(Unmapped(area, c.size)) << c.name;
        }
        // Once the buffer is destroyed, every page of its former area must be unmapped.
        EXPECT_TRUE(Unmapped(area, c.size)) << c.name;
    }
}

TEST(BigBuffer, LargeBlocksCarryTheHugePageAdvice)
{
    // The emulator the cross build's tests run under ignores the advice, and a
    // kernel without transparent huge pages has nothing to advise.
    if (std::getenv("PARASURF_EMULATED") || !std::filesystem::exists("/sys/kernel/mm/transparent_hugepage"))
        GTEST_SKIP() << "no transparent huge pages here";
    for (const Case& c : Sizes) {
        TBigBuffer buffer(c.size);
        const std::string flags = MappingFlags(buffer.Data());
        ASSERT_FALSE(flags.empty()) << c.name << ": no mapping in /proc/self/smaps";
        // The kernel marks memory advised for huge pages with "hg" among the VmFlags.
        const bool advised = flags.find(" hg") != std::string::npos;
        EXPECT_EQ(advised, c.alignment == HugePageSize) << c.name << ": " << flags;
    }
}

} // namespace
