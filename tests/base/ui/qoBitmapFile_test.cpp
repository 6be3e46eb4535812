/*
 * Checks how bitmaps are written to and read from BMP files. Most tests describe an image in a
 * BmpHeader, let makeBmp turn it into bytes, store those through the fixture's write and hand the
 * path to loadFile. Accepted files are then compared pixel by pixel, while refused ones must leave
 * the bitmap without pixels or put an error number in the trace log. Building the bytes by hand
 * keeps the loader's checks independent of saveFile, and lets a header contradict the data behind
 * it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoStr.h"

typedef std::vector<unsigned char> Bytes;

// Low byte first, as BMP stores its numbers: 24 becomes 0x18, 0x00. Higher bits are dropped by the
// casts.
static void put16(Bytes& b, int v) {
  b.push_back((unsigned char)v);
  b.push_back((unsigned char)(v >> 8));
}

// Takes a long long so that both 0xFFFFFFFF and negative values pass through unchanged: a height
// of -2 is written as FE FF FF FF.
static void put32(Bytes& b, long long v) {
  for (int i = 0; i < 4; ++i) b.push_back((unsigned char)(v >> (8 * i)));
}

// The fields of the two headers a test file is made of.
struct BmpHeader {
  // The defaults describe a valid uncompressed image of one 24-bit pixel, so a test sets just the
  // fields it is about.
  int width = 1, height = 1, bits = 24, compression = 0;
  long long offset = -1;      // -1: right after the headers and the table
  long long imageSize = 0;
  int coloursUsed = 0;
  int tableEntries = 0;       // entries written after the headers
};

// Writes the 54 header bytes followed by the table and the rows as given.
static Bytes makeBmp(const BmpHeader& h, const Bytes& table, const Bytes& rows,
                     const Bytes& gap = Bytes()) {
  // A given offset is written as it stands, even 0 or one that points nowhere, because just
  // negative values select the computed one. With 4 table entries and a gap of 6 bytes that is 54
  // + 16 + 6 = 76.
  long long offset = h.offset >= 0 ? h.offset : 54 + (long long)table.size() + gap.size();
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  // The file size field follows the real lengths, so it stays right even when the offset or the
  // image size is made to lie.
  put32(b, 54 + table.size() + gap.size() + rows.size());
  put16(b, 0);
  put16(b, 0);
  put32(b, offset);
  // The info header is 40 bytes long; with the 14 bytes of the file header before it, this gives
  // the 54 used above.
  put32(b, 40);
  put32(b, h.width);
  put32(b, h.height);
  put16(b, 1);
  put16(b, h.bits);
  put32(b, h.compression);
  put32(b, h.imageSize);
  put32(b, 0);
  put32(b, 0);
  put32(b, h.coloursUsed);
  put32(b, 0);
  // Table, gap, rows: the computed offset counts on this order, with the rows last.
  b.insert(b.end(), table.begin(), table.end());
  b.insert(b.end(), gap.begin(), gap.end());
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

// Colour table entries: blue, green, red, reserved.
static void putEntry(Bytes& table, const Rgb& c) {
  table.push_back((unsigned char)c.b);
  table.push_back((unsigned char)c.g);
  table.push_back((unsigned char)c.r);
  table.push_back(0);
}

// A file that cannot be opened gives an empty result, which the caller's size check then catches.
static Bytes readBytes(const std::string& path) {
  Bytes b;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return b;
  // An int, because fgetc returns EOF outside the byte range; in a char, a 0xFF byte could be
  // mistaken for the end.
  int c;
  while ((c = fgetc(f)) != EOF) b.push_back((unsigned char)c);
  fclose(f);
  return b;
}

// Gives each test its own trace log, opened before the test body runs, and its own folder for the
// image files.
class qoBitmapFileTest : public testing::Test {
protected:
  LogCapture log;
  ScratchFolder folder;

  // Writing the same name again replaces the earlier file, which the loops below rely on. The path
  // is returned even if the file could not be opened.
  std::string write(const std::string& name, const Bytes& bytes) {
    std::string path = folder.file(name);
    FILE* f = fopen(path.c_str(), "wb");
    if (f) {
      // An empty vector may have no data pointer, so nothing is written; fopen has already made
      // the file of length zero.
      if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
      fclose(f);
    }
    return path;
  }
};

// ---- Saving ----

TEST_F(qoBitmapFileTest, SaveWritesTheHeadersAndRowsByteByByte) {
  qoBitmap b(3, 2);
  fillAll(b, {0, 0, 0});
  putPixel(b, 0, 0, {1, 2, 3});   // top row: last in the file
  putPixel(b, 2, 1, {4, 5, 6});   // bottom row: first in the file
  std::string path = folder.file("saved.bmp");
  ASSERT_TRUE(b.saveFile(path.c_str()));
  Bytes got = readBytes(path);
  // Three pixels take 9 bytes, padded to 12, and there are two rows.
  ASSERT_EQ(got.size(), 54u + 24u);
  // The expected header is spelled out field by field instead of coming from makeBmp, so a slip
  // there cannot hide one in saveFile.
  Bytes want;
  want.push_back('B');
  want.push_back('M');
  put32(want, 78);
  put16(want, 0);
  put16(want, 0);
  put32(want, 54);
  put32(want, 40);
  put32(want, 3);
  put32(want, 2);
  put16(want, 1);
  put16(want, 24);
  put32(want, 0);
  put32(want, 24);
  // The last four fields are both resolutions, the colours used and the important colours.
  for (int i = 0; i < 4; ++i) put32(want, 0);
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 54), want);
  // File row 0 = image row 1: pixel 2 is (r4, g5, b6) as bytes 6, 5, 4.
  EXPECT_EQ(got[54 + 6], 6);
  EXPECT_EQ(got[54 + 7], 5);
  EXPECT_EQ(got[54 + 8], 4);
  // File row 1 = image row 0 at 54 + 12.
  EXPECT_EQ(got[66], 3);
  EXPECT_EQ(got[67], 2);
  EXPECT_EQ(got[68], 1);
}

// Five pixels take 15 bytes and are padded to 16, so a reader or writer that forgot the padding
// would shift the later rows. The largest channel value is 200, so no colour wraps.
TEST_F(qoBitmapFileTest, SaveThenLoadGivesTheSamePixelsAndKey) {
  qoBitmap b(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) putPixel(b, x, y, {x * 50, y * 100, (x + y) * 17});
  std::string path = folder.file("round.bmp");
  ASSERT_TRUE(b.saveFile(path.c_str()));
  qoBitmap back;
  ASSERT_TRUE(back.loadFile(path.c_str()));
  EXPECT_EQ(back.width(), 5);
  EXPECT_EQ(back.height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(pixelAt(back, x, y), (Rgb{x * 50, y * 100, (x + y) * 17})) << x << "," << y;
  // Loading takes the key colour from the top left pixel, here black.
  EXPECT_EQ(back.keyColour(), back.getPixel(0, 0));
}

TEST_F(qoBitmapFileTest, SaveWithoutSurfaceLogs1540) {
  qoBitmap empty;
  EXPECT_FALSE(empty.saveFile(folder.file("none.bmp").c_str()));
  EXPECT_TRUE(log.has("E:qoBitmap:1540"));
  // The refusal must come before the file is created, so no empty file is left behind.
  EXPECT_EQ(GetFileAttributesA(folder.file("none.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(qoBitmapFileTest, SaveToAnUnwritablePathLogs1570) {
  qoBitmap b(2, 2);
  // The parent folders do not exist, and saving is expected not to create them.
  EXPECT_FALSE(b.saveFile(folder.file("no\\such\\folder\\x.bmp").c_str()));
  EXPECT_TRUE(log.has("E:qoBitmap:1570"));
  // A folder in place of the file cannot be written either.
  EXPECT_FALSE(b.saveFile(folder.path.c_str()));
}

// ---- Loading the accepted forms ----

TEST_F(qoBitmapFileTest, LoadsA24BitFileWithMagentaKey) {
  BmpHeader h;
  h.width = 2;
  h.height = 2;
  // Bottom row first: (0,1) blue, (1,1) magenta; then the top row: (0,0)
  // magenta, (1,0) green. Rows are 6 bytes padded to 8.
  Bytes rows = {255, 0, 0, 255, 0, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0};
  std::string path = write("key.bmp", makeBmp(h, Bytes(), rows));
  qoBitmap image;
  ASSERT_TRUE(image.loadFile(path.c_str()));
  // The key is the top left pixel of the image, not the first one in the file, which is blue here.
  EXPECT_EQ(image.keyColour(), RGB(255, 0, 255));
  EXPECT_EQ(pixelAt(image, 1, 0), (Rgb{0, 255, 0}));
  EXPECT_EQ(pixelAt(image, 0, 1), (Rgb{0, 0, 255}));

  // A keyed blit leaves the background wherever the image is magenta.
  qoBitmap background(2, 2);
  fillAll(background, {7, 8, 9});
  // Mode 100 copies the source pixels that differ from the key colour.
  EXPECT_TRUE(background.blitAll(0, 0, &image, 100, 100, 0));
  EXPECT_EQ(pixelAt(background, 0, 0), (Rgb{7, 8, 9}));
  EXPECT_EQ(pixelAt(background, 1, 1), (Rgb{7, 8, 9}));
  EXPECT_EQ(pixelAt(background, 1, 0), (Rgb{0, 255, 0}));
  EXPECT_EQ(pixelAt(background, 0, 1), (Rgb{0, 0, 255}));
}

TEST_F(qoBitmapFileTest, LoadsA1BitFile) {
  BmpHeader h;
  h.width = 10;
  h.height = 2;
  h.bits = 1;
  Bytes table;
  const Rgb zero = {3, 2, 1}, one = {100, 150, 200};
  putEntry(table, zero);
  putEntry(table, one);
  // Rows of 10 bits use 2 bytes, padded to 4. File row 0 is image row 1.
  Bytes rows = {0xA5, 0xC0, 0xFF, 0xFF,   // image row 1: 1010010111
                0x0F, 0x40, 0xFF, 0xFF};  // image row 0: 0000111101
  std::string path = write("one.bmp", makeBmp(h, table, rows));
  qoBitmap b;
  ASSERT_TRUE(b.loadFile(path.c_str()));
  ASSERT_EQ(b.width(), 10);
  ASSERT_EQ(b.height(), 2);
  // The strings spell the table index of each pixel from left to right. The highest bit of a byte
  // comes first: 0xA5 is 10100101, and the top two bits of 0xC0 add 11.
  const char* row1 = "1010010111";
  const char* row0 = "0000111101";
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(pixelAt(b, x, 0), row0[x] == '1' ? one : zero) << x;
    EXPECT_EQ(pixelAt(b, x, 1), row1[x] == '1' ? one : zero) << x;
  }
  // The key is the table colour behind the top left index, not the index itself.
  EXPECT_EQ(b.keyColour(), colourOf(zero));
}

TEST_F(qoBitmapFileTest, LoadsA4BitFileOfOddWidth) {
  BmpHeader h;
  h.width = 5;
  h.height = 2;
  h.bits = 4;
  Bytes table;
  // Each index gets a colour of its own, so a wrong or swapped half byte shows: index 10 is (100,
  // 10, 245).
  for (int i = 0; i < 16; ++i) putEntry(table, {i * 10, i, 255 - i});
  // 5 pixels use 3 bytes, padded to 4; the fifth is the high half of the
  // third byte, whose low half (15) must be ignored.
  Bytes rows = {0x12, 0x34, 0x5F, 0xEE,   // image row 1: 1 2 3 4 5
                0x98, 0x76, 0xAF, 0xEE};  // image row 0: 9 8 7 6 10
  std::string path = write("four.bmp", makeBmp(h, table, rows));
  qoBitmap b;
  ASSERT_TRUE(b.loadFile(path.c_str()));
  const int row1[5] = {1, 2, 3, 4, 5};
  const int row0[5] = {9, 8, 7, 6, 10};
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(pixelAt(b, x, 0), (Rgb{row0[x] * 10, row0[x], 255 - row0[x]})) << x;
    EXPECT_EQ(pixelAt(b, x, 1), (Rgb{row1[x] * 10, row1[x], 255 - row1[x]})) << x;
  }
}

TEST_F(qoBitmapFileTest, LoadsAn8BitFileWithAFullTable) {
  BmpHeader h;
  h.width = 3;
  h.height = 2;
  h.bits = 8;
  Bytes table;
  // With the colours used left at 0, the file holds all 256 entries. Indexes 128 and 255 would go
  // wrong if the bytes were read as signed.
  for (int i = 0; i < 256; ++i) putEntry(table, {i, 255 - i, i / 2});
  Bytes rows = {0, 1, 255, 0x77,     // image row 1
                128, 64, 7, 0x77};   // image row 0
  std::string path = write("eight.bmp", makeBmp(h, table, rows));
  qoBitmap b;
  ASSERT_TRUE(b.loadFile(path.c_str()));
  const int row1[3] = {0, 1, 255};
  const int row0[3] = {128, 64, 7};
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(pixelAt(b, x, 0), (Rgb{row0[x], 255 - row0[x], row0[x] / 2}));
    EXPECT_EQ(pixelAt(b, x, 1), (Rgb{row1[x], 255 - row1[x], row1[x] / 2}));
  }
}

TEST_F(qoBitmapFileTest, HonoursAShortTableAndThePixelOffset) {
  // Four table entries (colours used = 4), then 6 bytes of other data before
  // the rows, which start where the offset says.
  BmpHeader h;
  h.width = 2;
  h.height = 1;
  h.bits = 8;
  // The table is now 16 bytes instead of 1024, so the rows start at 54 + 16 + 6 = 76.
  h.coloursUsed = 4;
  Bytes table;
  for (int i = 0; i < 4; ++i) putEntry(table, {i + 1, i + 2, i + 3});
  Bytes gap = {9, 9, 9, 9, 9, 9};
  // Index 200 lies beyond the table: it reads as black.
  Bytes rows = {3, 200, 0, 0};
  std::string path = write("short.bmp", makeBmp(h, table, rows, gap));
  qoBitmap b;
  ASSERT_TRUE(b.loadFile(path.c_str()));
  // Index 3 is the last entry present.
  EXPECT_EQ(pixelAt(b, 0, 0), (Rgb{4, 5, 6}));
  EXPECT_EQ(pixelAt(b, 1, 0), (Rgb{0, 0, 0}));
}

TEST_F(qoBitmapFileTest, A24BitFileWithDataAfterAGap) {
  BmpHeader h;
  h.width = 1;
  h.height = 1;
  Bytes gap = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Bytes rows = {30, 20, 10, 0};
  std::string path = write("gap.bmp", makeBmp(h, Bytes(), rows, gap));
  qoBitmap b;
  ASSERT_TRUE(b.loadFile(path.c_str()));
  EXPECT_EQ(pixelAt(b, 0, 0), (Rgb{10, 20, 30}));
}

// ---- Refusals ----

TEST_F(qoBitmapFileTest, MissingFileLogsNotFoundWithThePath) {
  std::string path = folder.file("absent.bmp");
  // Starts with a surface, so the null check below proves that a failed load also drops the old
  // image.
  qoBitmap b(2, 2);
  EXPECT_FALSE(b.loadFile(path.c_str()));
  EXPECT_TRUE(log.has("not found " + path + "\r\n") || log.has("not found " + path + "\n"));
  EXPECT_EQ(b.pixels(), nullptr);
}

TEST_F(qoBitmapFileTest, BitCountsOtherThan1_4_8_24Log226) {
  for (int bits : {32, 16, 2, 0}) {
    BmpHeader h;
    h.bits = bits;
    // Sixteen bytes are more than one pixel needs at any of these bit counts, so a short file
    // cannot be the reason for the refusal.
    Bytes rows(16, 0);
    std::string path = write("bits.bmp", makeBmp(h, Bytes(), rows));
    qoBitmap b(2, 2);
    EXPECT_FALSE(b.loadFile(path.c_str())) << bits;
    EXPECT_EQ(b.pixels(), nullptr) << bits;
  }
  EXPECT_TRUE(log.has("E:qoBitmap:226"));
}

TEST_F(qoBitmapFileTest, CompressedFilesAreRefusedWith226) {
  for (int compression : {1, 2, 3}) {
    BmpHeader h;
    // Compression 2 is the run-length form for 4-bit images, the others get 8 bits. Both bit
    // counts load when uncompressed, so the compression field alone decides.
    h.bits = compression == 2 ? 4 : 8;
    h.compression = compression;
    Bytes table(4 * (1 << h.bits), 0);
    Bytes rows = {1, 0, 0, 1};  // an RLE run and an end-of-bitmap mark
    std::string path = write("rle.bmp", makeBmp(h, table, rows));
    // A log per round, so a 226 found in it belongs to this compression value and not to an
    // earlier one.
    LogCapture own;
    qoBitmap b;
    EXPECT_FALSE(b.loadFile(path.c_str())) << compression;
    EXPECT_EQ(b.pixels(), nullptr);
    EXPECT_TRUE(own.has("E:qoBitmap:226")) << compression;
  }
}

// A negative height marks a BMP whose top row comes first. The 8 bytes would be enough for two
// rows of 4.
TEST_F(qoBitmapFileTest, TopDownAndEmptyImagesAreRefused) {
  for (int height : {-2, 0}) {
    BmpHeader h;
    h.width = 1;
    h.height = height;
    std::string path = write("odd.bmp", makeBmp(h, Bytes(), Bytes(8, 0)));
    qoBitmap b;
    EXPECT_FALSE(b.loadFile(path.c_str())) << height;
    EXPECT_EQ(b.pixels(), nullptr);
  }
}

TEST_F(qoBitmapFileTest, TruncatedFilesAreRefusedBeforeReading) {
  // The first case needs 2 rows of 12 bytes and gets 23; the last claims 3,000,000 bytes and has
  // none.
  struct Case { int bits, width, height; int cut; } cases[] = {
      {24, 3, 2, 1}, {8, 3, 2, 1}, {4, 5, 2, 4}, {1, 10, 2, 5}, {24, 1000, 1000, 0},
  };
  for (const Case& c : cases) {
    BmpHeader h;
    h.width = c.width;
    h.height = c.height;
    h.bits = c.bits;
    Bytes table(c.bits == 24 ? 0 : 4 * (1 << c.bits), 0);
    // The full rows less `cut` bytes; the large case has no rows at all.
    int full = c.width * c.height > 100 ? 0
               : ((c.width * c.bits + 31) / 32 * 4) * c.height - c.cut;
    std::string path = write("cut.bmp", makeBmp(h, table, Bytes(full, 0x55)));
    qoBitmap b(2, 2);
    EXPECT_FALSE(b.loadFile(path.c_str())) << c.bits << " " << c.width;
    EXPECT_EQ(b.pixels(), nullptr);
  }
}

TEST_F(qoBitmapFileTest, LyingOffsetsAreRefused) {
  // The file is 54 + 16 = 70 bytes long, so an offset of 58 leaves 12 bytes for 16. The value
  // 0xFFFFFFFF would turn into -1 if read as a signed number.
  BmpHeader h;
  h.width = 2;
  h.height = 2;
  Bytes rows(16, 0x44);
  // Past the end, leaving fewer bytes than the rows need, and inside the
  // headers (or the colour table).
  for (long long offset : {1000LL, 58LL, 20LL, 0LL, 0xFFFFFFFFLL}) {
    h.offset = offset;
    std::string path = write("offset.bmp", makeBmp(h, Bytes(), rows));
    qoBitmap b;
    EXPECT_FALSE(b.loadFile(path.c_str())) << offset;
    EXPECT_EQ(b.pixels(), nullptr);
  }
  BmpHeader p;
  p.width = 2;
  p.bits = 8;
  // The file has 1082 bytes, so the row of 4 would fit at 566; the overlap with the table is the
  // one reason to refuse.
  p.offset = 54 + 512;  // inside the 256-entry table
  Bytes table(1024, 0);
  std::string path = write("table.bmp", makeBmp(p, table, Bytes(4, 0)));
  qoBitmap b;
  EXPECT_FALSE(b.loadFile(path.c_str()));
}

TEST_F(qoBitmapFileTest, ImageSizeSmallerThanTheRowsIsRefused) {
  BmpHeader h;
  h.width = 2;
  h.height = 2;
  h.imageSize = 12;  // the rows take 16
  std::string path = write("size.bmp", makeBmp(h, Bytes(), Bytes(16, 0)));
  qoBitmap b;
  EXPECT_FALSE(b.loadFile(path.c_str()));
  // The exact size is accepted, and the same object loads after its earlier refusal.
  h.imageSize = 16;
  path = write("size.bmp", makeBmp(h, Bytes(), Bytes(16, 0)));
  EXPECT_TRUE(b.loadFile(path.c_str()));
}

TEST_F(qoBitmapFileTest, ShortOrForeignFilesAreRefused) {
  // The third case stops after 16 bytes, inside the size field of the info header.
  struct Case { const char* name; Bytes bytes; } cases[] = {
      {"empty.bmp", Bytes()},
      {"tiny.bmp", Bytes{'B', 'M', 0, 0}},
      {"headonly.bmp", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0}},
  };
  for (const Case& c : cases) {
    qoBitmap b(2, 2);
    EXPECT_FALSE(b.loadFile(write(c.name, c.bytes).c_str())) << c.name;
    EXPECT_EQ(b.pixels(), nullptr);
  }
  BmpHeader h;
  Bytes other = makeBmp(h, Bytes(), Bytes(4, 0));
  // The rest is a valid file of one pixel, so the refusal comes from the signature.
  other[0] = 'P';
  qoBitmap b;
  EXPECT_FALSE(b.loadFile(write("other.bmp", other).c_str()));
}

// Looks in the running program itself, where no bitmap has this number; the call must answer false
// and leave the bitmap without a surface.
TEST_F(qoBitmapFileTest, AbsentResourceAnswersFalse) {
  qoBitmap b;
  EXPECT_FALSE(b.loadResourceDesktop(GetModuleHandleA(nullptr), 4711));
  EXPECT_EQ(b.pixels(), nullptr);
}
