/*
 * Checks an instrument identifier made of a date and a time packed as decimal numbers, five 32-bit
 * words of unique value and two flags. The tests take it through clearing, copying, creating,
 * comparing, writing and reading. Where creation is tested, the clock comes from a function
 * installed by suInstIdTime, and so does the unique value when the exact words matter; its
 * destructor puts the former functions back. Stored records pass through a qoFsMem, which must be
 * repositioned between writing and reading.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "qoFsMem.h"
#include "qoValueText.h"
#include "suInstId.h"

// A known unique value, to check how its parts land in the five words.
static void knownUuid(GUID* out) {
  // The second part and the last four bytes have their top bits set, so widening through a signed
  // type would show: 0xFEDC would become 0xFFFFFEDC. The eight tail bytes are expected as two
  // words, first byte highest, so 01 02 03 04 gives 0x01020304.
  GUID g = {0x89ABCDEFu, 0xFEDC, 0x0123, {0x01, 0x02, 0x03, 0x04, 0xF5, 0xE6, 0xD7, 0xC8}};
  *out = g;
}

// Reports failure and leaves the output unwritten, which drives create() to its fallback of
// 19700101 and time 0.
static bool noLocalTime(struct tm*) { return false; }

static bool fixedLocalTime(struct tm* out) {
  struct tm t = {};
  // struct tm counts years from 1900 and months from 0, so this is 31 December 2031, packed as
  // 20311231.
  t.tm_year = 2031 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 31;
  // Single-digit parts prove the decimal places: 7 * 10000 + 8 * 100 + 9 = 70809.
  t.tm_hour = 7;
  t.tm_min = 8;
  t.tm_sec = 9;
  *out = t;
  return true;
}

// Installs a local time (and optionally a unique-value source) for one test.
class suInstIdTime {
public:
  // Keep the object in a named local: a temporary would restore the former functions before the
  // test body ran. With a null uuid the current source of unique values stays in place.
  explicit suInstIdTime(qoLocalTimeFn fn, suInstId::uuidSource uuid = nullptr)
      : m_time(qoLocalTimeInstall(fn)), m_uuid(uuid ? suInstId::installUuidSource(uuid) : nullptr),
        m_ownUuid(uuid != nullptr) {}
  ~suInstIdTime() {
    qoLocalTimeInstall(m_time);
    if (m_ownUuid) suInstId::installUuidSource(m_uuid);
  }

private:
  qoLocalTimeFn m_time;
  suInstId::uuidSource m_uuid;
  // Needed beside m_uuid, because a null there could mean either that nothing was installed or
  // that the former source was null.
  bool m_ownUuid;
};

static bool isCleared(const suInstId& id) {
  bool words = true;
  for (int i = 0; i < suInstId::wordCount; ++i) words = words && id.uniqueWords[i] == 0;
  return !id.fromFile && !id.valid && id.date == 0 && id.time == 0 && words;
}

// The words count up from w0, so two swapped words would be noticed. fromFile keeps its
// constructed value, and tests that need it set do so themselves.
static suInstId filled(int32_t date, int32_t time, uint32_t w0) {
  suInstId id;
  id.valid = true;
  id.date = date;
  id.time = time;
  for (int i = 0; i < suInstId::wordCount; ++i) id.uniqueWords[i] = w0 + uint32_t(i);
  return id;
}

TEST(suInstId, ConstructedAndClearedHoldNothing) {
  suInstId id;
  EXPECT_TRUE(isCleared(id));
  id = filled(20240101, 120000, 7);
  id.fromFile = true;
  EXPECT_TRUE(id.clear());
  EXPECT_TRUE(isCleared(id));
}

TEST(suInstId, CopyFromTakesAllNineFields) {
  suInstId a = filled(20200202, 235959, 100);
  a.fromFile = true;
  suInstId b;
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_TRUE(b.fromFile);
  EXPECT_TRUE(b.valid);
  EXPECT_EQ(b.date, 20200202);
  EXPECT_EQ(b.time, 235959);
  for (int i = 0; i < suInstId::wordCount; ++i) EXPECT_EQ(b.uniqueWords[i], 100u + i);
}

TEST(suInstId, CreateStampsTheLocalTimeAndAFreshValue) {
  suInstIdTime clock(fixedLocalTime, knownUuid);
  suInstId id;
  // Set beforehand so that the later check proves create() resets it.
  id.fromFile = true;
  EXPECT_TRUE(id.create());
  EXPECT_TRUE(id.valid);
  EXPECT_FALSE(id.fromFile);
  EXPECT_EQ(id.date, 20311231);
  EXPECT_EQ(id.time, 70809);
  EXPECT_EQ(id.uniqueWords[0], 0x89ABCDEFu);
  EXPECT_EQ(id.uniqueWords[1], 0xFEDCu);  // zero-extended, not sign-extended
  EXPECT_EQ(id.uniqueWords[2], 0x0123u);
  EXPECT_EQ(id.uniqueWords[3], 0x01020304u);
  EXPECT_EQ(id.uniqueWords[4], 0xF5E6D7C8u);
}

TEST(suInstId, CreateWithoutLocalTimeGivesTheEpochDate) {
  suInstIdTime clock(noLocalTime);
  suInstId id;
  id.date = 20990101;
  id.time = 123456;
  EXPECT_TRUE(id.create());
  EXPECT_TRUE(id.valid);
  EXPECT_EQ(id.date, 19700101);
  EXPECT_EQ(id.time, 0);
  bool any = false;
  // The system's value is unknown here, so the test can ask no more than that some word is
  // non-zero.
  for (int i = 0; i < suInstId::wordCount; ++i) any = any || id.uniqueWords[i] != 0;
  EXPECT_TRUE(any);
}

TEST(suInstId, CreateKeepsAUniqueValueItHoldsAndRenewsTheTime) {
  suInstIdTime clock(fixedLocalTime);
  suInstId id = filled(20000101, 10101, 0);  // word 0 is 0, the others not
  // The held value is kept even though the identifier is not valid: what counts is a non-zero
  // word, and not word 0 alone.
  id.valid = false;
  EXPECT_TRUE(id.create());
  EXPECT_EQ(id.date, 20311231);
  EXPECT_EQ(id.time, 70809);
  for (int i = 0; i < suInstId::wordCount; ++i) EXPECT_EQ(id.uniqueWords[i], uint32_t(i));
}

TEST(suInstId, TwoSavesInOneSecondDiffer) {
  suInstIdTime clock(fixedLocalTime);  // the system's own unique values
  suInstId a, b;
  a.create();
  b.create();
  EXPECT_EQ(a.date, b.date);
  EXPECT_EQ(a.time, b.time);
  EXPECT_FALSE(a.equals(b));
  EXPECT_TRUE(a.notEquals(b));
  // Words 1 and 2 come from the 16-bit parts of the GUID, so their upper halves stay zero.
  EXPECT_LE(a.uniqueWords[1], 0xFFFFu);
  EXPECT_LE(a.uniqueWords[2], 0xFFFFu);
  suInstId copy;
  copy.copyFrom(a);
  EXPECT_TRUE(a.equals(copy));
  EXPECT_TRUE(copy.equals(a));
}

TEST(suInstId, EqualsNeedsBothValidADateAndEveryNumber) {
  const suInstId base = filled(20240315, 101010, 50);
  struct Case {
    const char* what;
    void (*thisSide)(suInstId&);
    void (*otherSide)(suInstId&);
    bool equal;
  } cases[] = {
      {"same", [](suInstId&) {}, [](suInstId&) {}, true},
      {"fromFile differs", [](suInstId& a) { a.fromFile = true; }, [](suInstId&) {}, true},
      {"this not valid", [](suInstId& a) { a.valid = false; }, [](suInstId&) {}, false},
      {"other not valid", [](suInstId&) {}, [](suInstId& b) { b.valid = false; }, false},
      {"both dates 0", [](suInstId& a) { a.date = 0; }, [](suInstId& b) { b.date = 0; }, false},
      {"both dates negative", [](suInstId& a) { a.date = -1; }, [](suInstId& b) { b.date = -1; },
       false},
      {"date", [](suInstId&) {}, [](suInstId& b) { b.date += 1; }, false},
      {"time", [](suInstId&) {}, [](suInstId& b) { b.time += 1; }, false},
      {"word 0", [](suInstId&) {}, [](suInstId& b) { b.uniqueWords[0] ^= 1; }, false},
      {"word 4", [](suInstId&) {}, [](suInstId& b) { b.uniqueWords[4] ^= 0x80000000u; }, false},
  };
  // Both sides start as equal copies, so the case's own change decides the result. notEquals must
  // be the exact opposite, even for identifiers that are not valid.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suInstId a, b;
    a.copyFrom(base);
    b.copyFrom(base);
    c.thisSide(a);
    c.otherSide(b);
    EXPECT_EQ(a.equals(b), c.equal);
    EXPECT_EQ(a.notEquals(b), !c.equal);
  }
}

TEST(suInstId, TheStoredRecordIsSevenLittleEndianWords) {
  suInstId id = filled(20240315, 101010, 0x01020304u);
  id.fromFile = true;
  qoFsMem mem;
  ASSERT_EQ(id.write(mem), 0);
  ASSERT_EQ(mem.size(), suInstId::recordBytes);
  mem.setPosition(0);
  const unsigned char* p = mem.data();
  const uint32_t expected[7] = {20240315u, 101010u, 0x01020304u, 0x01020305u,
                                0x01020306u, 0x01020307u, 0x01020308u};
  for (int i = 0; i < 7; ++i) {
    // Building the value by shifts checks the byte order itself: 0x01020304 must lie in memory as
    // 04 03 02 01.
    const uint32_t v = uint32_t(p[4 * i]) | uint32_t(p[4 * i + 1]) << 8 |
                       uint32_t(p[4 * i + 2]) << 16 | uint32_t(p[4 * i + 3]) << 24;
    EXPECT_EQ(v, expected[i]) << i;
  }
}

TEST(suInstId, ReadingFollowsTheFileVersion) {
  const suInstId stored = filled(20240315, 101010, 0xA0000000u);
  qoFsMem mem;
  ASSERT_EQ(stored.write(mem), 0);
  struct Case {
    int version;
    bool valid;
    int bytesRead;
    bool words;
  } cases[] = {{2, false, 0, false}, {3, true, 8, false}, {4, true, 8, false},
               {5, true, 28, true},  {20, true, 28, true}};
  // The same 28 bytes are read under each version: 2 takes nothing, 3 and 4 take date and time (8
  // bytes), 5 and 20 take the words too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    mem.setPosition(0);
    mem.clearFailure();
    suInstId id;
    id.fromFile = true;  // set by the reader before the record
    EXPECT_EQ(id.read(mem, c.version), 0);
    EXPECT_EQ(mem.position(), c.bytesRead);
    EXPECT_TRUE(id.fromFile);
    EXPECT_EQ(id.valid, c.valid);
    EXPECT_EQ(id.date, c.valid ? 20240315 : 0);
    EXPECT_EQ(id.time, c.valid ? 101010 : 0);
    for (int i = 0; i < suInstId::wordCount; ++i) {
      EXPECT_EQ(id.uniqueWords[i], c.words ? 0xA0000000u + i : 0u);
    }
    // Under versions 3 and 4 date and time match, but the unread words are 0 against 0xA0000000
    // and up, so the two differ.
    EXPECT_EQ(id.equals(stored), c.words);
  }
}

TEST(suInstId, AnIdentifierFromAnOldFileGetsAValueOnCreate) {
  suInstIdTime clock(fixedLocalTime, knownUuid);
  suInstId stored = filled(0, 101010, 0);
  qoFsMem mem;
  ASSERT_EQ(stored.write(mem), 0);
  mem.setPosition(0);
  suInstId old;
  // Version 4 stops after date and time, so the stored words 0 to 4 are not read and old holds
  // zeros. That is why create() below fetches a new value instead of keeping one.
  ASSERT_EQ(old.read(mem, 4), 0);
  EXPECT_TRUE(old.valid);
  suInstId same;
  same.copyFrom(old);
  // A zero date matches nothing, itself included.
  EXPECT_FALSE(same.equals(old));
  old.create();
  EXPECT_EQ(old.uniqueWords[0], 0x89ABCDEFu);
  EXPECT_EQ(old.date, 20311231);
}

TEST(suInstId, AShortRecordLeavesTheIdentifierUntouched) {
  qoFsMem mem;
  mem.writeInt32(20240315);
  mem.writeInt32(101010);
  mem.writeInt32(7);  // three of the five words
  for (int version : {3, 5}) {
    SCOPED_TRACE(version);
    // The buffer holds 12 bytes. Version 5 needs 28 from the start; version 3 needs 8 but finds 4
    // after position 8.
    mem.setPosition(version == 3 ? 8 : 0);  // version 3: only 4 bytes left
    mem.clearFailure();
    suInstId id;
    EXPECT_NE(id.read(mem, version), 0);
    // The date could be read in both rounds, yet must not show: fields may change only once the
    // whole record has been read.
    EXPECT_TRUE(isCleared(id));
  }
}
