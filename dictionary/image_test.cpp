#include "dictionary/image.h"

#include <gtest/gtest.h>

#include "testing/bad_sector_file.h"
#include "testing/dictionary_model.h"
#include "testing/faulty_file_system.h"
#include "testing/memory_file_system.h"
#include "testing/sparse_file.h"
#include "testing/word_lists.h"

namespace viruvu::dictionary {
namespace {

using testing::BadSectorFile;

const std::string kThirty = testing::model_dictionary(testing::numbered_words(30));  // 1,524 bytes

std::string held(const DictionaryImage& image) {
  return std::string(image.bytes().begin(), image.bytes().end());
}

TEST(DictionaryImage, ASoundFileIsReadInOneReadWhereItTellsItsLength) {
  BadSectorFile told(kThirty, 0, 0, true);
  const auto image = DictionaryImage::read(told);
  EXPECT_EQ(told.reads, 1);
  EXPECT_EQ(held(image), kThirty);
  EXPECT_EQ(image.unread_in(0, kThirty.size()), nullptr);
  EXPECT_EQ(image.bytes_from(1018), 506u);
  // One that cannot tell it is read to its end: the second read tells it.
  BadSectorFile untold(kThirty);
  EXPECT_EQ(held(DictionaryImage::read(untold)), kThirty);
  EXPECT_EQ(untold.reads, 2);
}

// After a read that fails, each sector is read by itself: the one the
// system cannot read is held as NUL bytes, with its reason, and costs no
// other byte.
TEST(DictionaryImage, AnUnreadableSectorCostsOnlyItself) {
  for (const bool told : {false, true}) {
    SCOPED_TRACE(told);
    BadSectorFile file(kThirty, 1030, 1031, told);
    const auto image = DictionaryImage::read(file);
    EXPECT_EQ(file.reads, told ? 1 + 3 : 1 + 4);  // the whole, sectors 0-2, and the end
    // Told, the sector holds the file's last 500 bytes; else all 512.
    const std::size_t lost = told ? 500 : 512;
    EXPECT_TRUE(held(image) == kThirty.substr(0, 1024) + std::string(lost, '\0'));
    EXPECT_EQ(image.unread_in(0, 1024), nullptr);
    ASSERT_NE(image.unread_in(1023, 2), nullptr);
    EXPECT_EQ(*image.unread_in(1023, 2), platform::Failure("Input/output error"));
    EXPECT_EQ(image.unread_in(1536, 100), nullptr);
  }
}

// Where the file cannot tell its length, a sector it could not read is
// taken as a whole one, and the next read finds the end.
TEST(DictionaryImage, AnUnreadableSectorWithoutALengthIsAWholeOne) {
  BadSectorFile file(kThirty, 600, 601);
  EXPECT_EQ(DictionaryImage::read(file).size(), 1524u);
  BadSectorFile last(kThirty, 1100, 1101);
  EXPECT_EQ(DictionaryImage::read(last).size(), 1536u);
  BadSectorFile told(kThirty, 1100, 1101, true);
  EXPECT_EQ(DictionaryImage::read(told).size(), 1524u);
}

// The sectors a failed read brought whole are not read again.
TEST(DictionaryImage, ReadsAgainOnlyFromTheSectorAFailedReadDidNotBringWhole) {
  testing::MemoryFileSystem memory;
  memory.files["D"] = std::make_shared<std::string>(kThirty);
  testing::FaultyFileSystem files(memory);
  const auto file = files.open("D", platform::OpenMode::read);
  files.set_fault(testing::Fault{testing::Operation::read, 1});
  const auto image = DictionaryImage::read(*file);
  // The first 762 bytes came: sector 0 whole; sector 1 and 2 were lost.
  EXPECT_EQ(files.count(testing::Operation::read), 3);
  EXPECT_EQ(held(image).substr(0, 512), kThirty.substr(0, 512));
  EXPECT_EQ(image.unread_in(0, 512), nullptr);
  ASSERT_NE(image.unread_in(512, 1), nullptr);
  EXPECT_EQ(*image.unread_in(512, 1), platform::Failure(testing::FaultyFileSystem::kFailure));
  EXPECT_NE(image.unread_in(1024, 1), nullptr);
}

// No image holds a byte past the 127 blocks a dictionary can have: what
// follows is counted, by the file's length, with no read.
TEST(DictionaryImage, HoldsNoBytePastThe127Blocks) {
  testing::SparseFile file("", std::uint64_t{1} << 30);
  const auto image = DictionaryImage::read(file);
  EXPECT_EQ(image.size(), kImageBytes);
  EXPECT_EQ(kImageBytes, 64774u);
  EXPECT_EQ(file.bytes_read, kImageBytes);
  EXPECT_EQ(image.bytes_from(kImageBytes), (std::uint64_t{1} << 30) - kImageBytes);
  EXPECT_FALSE(image.uncounted());
}

// A file that cannot tell its length is read through past them, to count
// it; a part that cannot be read ends the count, and says why.
TEST(DictionaryImage, CountsWhatFollowsWhereTheFileCannotTellItsLength) {
  const std::string long_file(kImageBytes + 70000, 'x');
  BadSectorFile file(long_file);
  EXPECT_EQ(DictionaryImage::read(file).bytes_from(kImageBytes), 70000u);
  BadSectorFile failing(long_file, kImageBytes + 65536 + 10, kImageBytes + 65536 + 11);
  const auto image = DictionaryImage::read(failing);
  EXPECT_EQ(image.bytes_from(kImageBytes), 65536u);
  ASSERT_TRUE(image.uncounted());
  EXPECT_EQ(image.uncounted()->offset, kImageBytes + 65536u);
  EXPECT_EQ(image.uncounted()->reason, platform::Failure("Input/output error"));
}

TEST(DictionaryImage, OfBytesHoldsThemAsAFileOfThemReads) {
  const DictionaryImage image(kThirty + std::string(70000, 'x'));
  EXPECT_EQ(image.size(), kImageBytes);
  EXPECT_EQ(held(image).substr(0, kThirty.size()), kThirty);
  EXPECT_EQ(image.bytes_from(1524), 70000u);
  EXPECT_EQ(image.unread_in(0, kImageBytes), nullptr);
}

}  // namespace
}  // namespace viruvu::dictionary
