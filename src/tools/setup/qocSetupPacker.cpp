/*
 * Turns a qocSetup held in memory into its packed data file, and fills that setup from real files.
 * addFolder and addCheck come first, because they measure the sizes and checksums that writeStream
 * later copies out. save then calls writeFile, which calls writeStream, packs the stream and puts
 * the header before it. A failure travels up as false or a null pointer, and the caller stops at
 * once.
 */
#include "qocSetupPacker.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoFileAccess.h"
#include "qoFileSafeWrite.h"
#include "qoFindFile.h"
#include "qoStrList.h"
#include "qocExtension.h"
#include "qocFileCheck.h"
#include "qocFileEntry.h"
#include "qocFileGroup.h"
#include "qocPackEncoder.h"
#include "qocSetup.h"
#include "qocShortcut.h"

namespace {

// Appends values in the stream's forms, each group of them after a tag
// byte (any value reads; ours count up so that a dump shows the places).
class StreamWriter {
public:
  explicit StreamWriter(qoByteBuffer& out) : out(out), tooLong(false) {}
  void tag(int value) { out.appendUInt8(value); }
  void byte(int value) { out.appendUInt8(value & 0xFF); }
  void number(int value) { out.appendInt32(value); }
  void text(const qoStr& value) {
    // The length has one byte in the stream, which sets the limit of 255. The flag only records
    // the breach; writing goes on and ok reports it at the end.
    if (value.length() > 255) tooLong = true;
    out.appendShortString(value);
  }
  bool ok() const { return !tooLong && !out.failure(); }

private:
  qoByteBuffer& out;
  bool tooLong;
};

// The tag stands once before the count and again before each record, so an empty list still writes
// its tag and a count of 0.
void writeShortcuts(StreamWriter& w, int tagValue, const qoPtrList<qocShortcut*>& list) {
  w.tag(tagValue);
  w.number(list.count());
  for (int i = 0; i < list.count(); ++i) {
    const qocShortcut* s = list.get(i);
    w.tag(tagValue);
    w.text(s->title);
    w.text(s->target);
    w.byte(s->modeFilter);
  }
}

}  // namespace

qocSetupPacker::qocSetupPacker() {}

qocSetupPacker::~qocSetupPacker() {}

bool qocSetupPacker::writeStream(const qocSetup& setup, qoByteBuffer& out) {
  StreamWriter w(out);
  w.tag(1);
  w.text(setup.makerKey);
  w.text(setup.productKey);
  w.text(setup.publisher);
  w.text(setup.webAddress);
  w.text(setup.displayName);
  w.text(setup.productFolder);
  // No field of setup supplies this byte, nor the empty text after tag 2, but both hold a place in
  // the stream: without them the reader would take each later value from the wrong position.
  w.byte(0);
  w.tag(2);
  w.text("");
  // Only the low 8 bits are stored, so major and minor must lie in 0 to 255; the build number
  // below keeps its full 32 bits.
  w.byte(setup.majorVersion);
  w.byte(setup.minorVersion);
  w.number(setup.buildNumber);
  w.tag(3);
  w.number(setup.groups.count());
  for (int g = 0; g < setup.groups.count(); ++g) {
    const qocFileGroup* group = setup.groups.get(g);
    w.tag(4);
    w.text(group->groupFolder);
    w.number(group->files.count());
    for (int e = 0; e < group->files.count(); ++e) {
      const qocFileEntry* entry = group->files.at(e);
      w.tag(5);
      // The kind tells the reader what follows. Kind 1 has a name, size and checksum, kind 2 a
      // name, and kind 3 nothing but its tag: such an entry is the three bytes 5, 3, 8.
      w.byte(entry->kind);
      if (entry->kind == 1) {
        w.tag(6);
        w.text(entry->name);
        w.number(entry->size);
        w.number(entry->checksum);
      } else if (entry->kind == 2) {
        w.tag(7);
        w.text(entry->name);
      } else if (entry->kind == 3) {
        w.tag(8);
      }
    }
  }
  w.tag(9);
  w.number(setup.fileChecks.count());
  for (int i = 0; i < setup.fileChecks.count(); ++i) {
    const qocFileCheck* check = setup.fileChecks.at(i);
    w.tag(10);
    w.text(check->relativePath);
    w.number(check->size);
    w.number(check->checksum);
  }
  w.tag(11);
  w.text(setup.uninstallerName);
  w.text(setup.iconName);
  w.byte(setup.iconIndex);
  w.tag(12);
  w.number(setup.extensions.count());
  for (int i = 0; i < setup.extensions.count(); ++i) {
    const qocExtension* x = setup.extensions.get(i);
    w.tag(13);
    w.text(x->typeName);
    w.text(x->extension);
    w.text(x->program);
    w.byte(x->iconIndex);
    w.byte(x->modeFilter);
  }
  writeShortcuts(w, 14, setup.startMenuShortcuts);
  writeShortcuts(w, 15, setup.desktopShortcuts);
  return w.ok();
}

bool qocSetupPacker::writeFile(const qocSetup& setup, qoByteBuffer& out) {
  qoByteBuffer stream;
  qoByteBuffer packed;
  if (!writeStream(setup, stream)) return false;
  if (!qocPackEncoder().encode(stream.data, stream.size, packed)) return false;
  out.appendBytes("QOPACK0004SETUP", 16);  // the text and its NUL
  // Four numbers of 4 bytes follow the 16 bytes of the magic, so the packed bytes start at offset
  // 32.
  out.appendInt32(stream.size);
  out.appendInt32(stream.checksum());
  out.appendInt32(packed.size);
  out.appendInt32(packed.checksum());
  out.appendBytes(packed.data, packed.size);
  return !out.failure();
}

bool qocSetupPacker::save(const qocSetup& setup, qoStr packageFolder) {
  qoByteBuffer file;
  if (!writeFile(setup, file)) return false;
  // The whole file already stands in memory here, so a setup that cannot be packed leaves the disk
  // untouched.
  if (!qoFileAccess().createFolderPath(packageFolder + "\\setup")) return false;
  return fileWriteBlockSafely(setup.dataFilePath(packageFolder), file.data, file.size);
}

bool qocSetupPacker::addFolder(qocFileGroup& group, qoStr source, qoStr target) {
  qoFindFile finder;
  qoStrList files;
  if (!finder.listFiles(&files, source, "*")) return false;
  // The sorted order becomes the order of the entries, so the stream does not depend on how the
  // file system lists the folder.
  finder.sortByName(&files);
  if (!qoFileAccess().createFolderPath(target)) return false;
  for (int i = 0; i < files.count(); ++i) {
    qocFileEntry* entry = group.addEntry(1, files.get(i).fileName());
    if (!entry || !entry->loadContent(source)) return false;
    bool copied = entry->saveContent(target);
    // The entry keeps what was measured; only the bytes go.
    int size = entry->size;
    int checksum = entry->checksum;
    // Releasing each entry here keeps one file's bytes in memory at a time instead of the whole
    // tree's. It comes before the test of copied so that a failed copy gives up its bytes too.
    entry->releaseContent();
    entry->size = size;
    entry->checksum = checksum;
    if (!copied) return false;
  }
  qoStrList names;
  qoStrList paths;
  if (!finder.listSubfolders(&names, &paths, source)) return false;
  finder.sortByName(&names);
  for (int i = 0; i < names.count(); ++i) {
    qoStr name = names.get(i);
    // Kind 2 enters the subfolder and kind 3 leaves it, which keeps the nesting in a flat list: a
    // folder "a" holding a file "b" gives (2, "a"), (1, "b"), (3, "").
    if (!group.addEntry(2, name)) return false;
    if (!addFolder(group, source + "\\" + name, target + "\\" + name)) return false;
    if (!group.addEntry(3, "")) return false;
  }
  return true;
}

qocFileCheck* qocSetupPacker::addCheck(qocSetup& setup, qoStr packageFolder, qoStr relativePath) {
  qocFileCheck* check = new (std::nothrow) qocFileCheck();
  if (!check) return nullptr;
  check->relativePath = relativePath;
  check->fullPath = packageFolder + "\\" + relativePath;
  // Until append the check belongs to this method, so one that cannot be measured is deleted here
  // and never reaches the list.
  if (!check->measure()) {
    delete check;
    return nullptr;
  }
  return setup.fileChecks.append(check);
}
