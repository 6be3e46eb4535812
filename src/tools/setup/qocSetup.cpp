/*
 * Loads a product's setup description from a packed data file and builds the texts and paths
 * derived from it. load checks the file in stages, from the magic text through sizes and sums to
 * the expanded stream, and a refusal goes through fail, which empties the object and passes the
 * code on. SetupStream then walks the stream twice with the same reading code, first only
 * checking, then filling this object. Fields are read strictly in stream order, so even a value
 * that is not kept must still be read. The setup owns its records, and clear frees them.
 */
#include "qocSetup.h"

#include <cstdio>
#include <new>

#include "qoFileTyped.h"
#include "qoMemReader.h"
#include "qoPathText.h"
#include "qoTextScan.h"
#include "qocExtension.h"
#include "qocFileEntry.h"
#include "qocFileGroup.h"
#include "qocPackDecoder.h"
#include "qocShortcut.h"

static const char* const kSetupMagic = "QOPACK0004SETUP";

namespace {

// The list takes the record; false, the record deleted, when it cannot grow.
template <class T>
bool appendOwned(qoPtrList<T*>& list, T* record) {
  if (!record) return false;
  // An unchanged count is how a failed append shows. Callers may touch the record only after true,
  // as it is deleted otherwise.
  int before = list.count();
  list.append(record);
  if (list.count() != before) return true;
  delete record;
  return false;
}

// One walk over the expanded stream. Without a setup to fill it only
// checks: load walks once to check and, when the stream is sound, again
// to fill, so a damaged stream never costs a record.
class SetupStream {
public:
  SetupStream(const void* data, int size, qocSetup* into)
      : in(data, size), into(into), badPath(false) {}

  // 0, 9 (damaged) or 11 (a name or path its field does not allow).
  int read() {
    // Damage outranks a bad name: a bad name only sets badPath and the walk goes on, so 11 means
    // that the stream was read to its last section without a failure.
    if (!readProduct() || !readGroups() || !readChecks() || !readUninstaller() ||
        !readExtensions() || !readShortcuts(into ? &into->startMenuShortcuts : nullptr) ||
        !readShortcuts(into ? &into->desktopShortcuts : nullptr) || in.failed)
      return 9;
    return badPath ? 11 : 0;
  }

private:
  qoMemReader in;
  qocSetup* into;
  bool badPath;

  // Steps over a marker byte; its value is not checked.
  void tag() { in.readByte(); }

  qoStr text() { return in.readShortString(); }

  // A count the rest of the stream can hold, each record at least its tag
  // byte; -1 for any other.
  int count() {
    int n = in.readInt32();
    // With 40 bytes left a count of 41 is refused, so a damaged count cannot start a long run of
    // allocations.
    if (in.failed || n < 0 || n > in.size - in.position) return -1;
    return n;
  }

  void require(bool ok) {
    if (!ok) badPath = true;
  }

  static bool isRelativeOrEmpty(const qoStr& path) {
    return path.length() == 0 || isRelativeNamePath(path);
  }

  bool readProduct() {
    tag();
    qoStr maker = text();
    qoStr product = text();
    qoStr publisher = text();
    qoStr web = text();
    qoStr display = text();
    qoStr folder = text();
    in.readByte();  // not used
    tag();
    text();  // not used
    int major = in.readByte();
    int minor = in.readByte();
    int build = in.readInt32();
    // maker and product each become one step of the registry key softwareKey builds, which is why
    // they must be plain names and not paths.
    require(isPlainName(maker) && isPlainName(product) && isPlainName(folder));
    if (into) {
      into->makerKey = maker;
      into->productKey = product;
      into->publisher = publisher;
      into->webAddress = web;
      into->displayName = display;
      into->productFolder = folder;
      into->majorVersion = major;
      into->minorVersion = minor;
      into->buildNumber = build;
    }
    return !in.failed;
  }

  bool readGroups() {
    tag();
    int groups = count();
    if (groups < 0) return false;
    for (int g = 0; g < groups; ++g) {
      tag();
      qoStr folder = text();
      require(isRelativeOrEmpty(folder));
      qocFileGroup* group = nullptr;
      if (into) {
        group = new (std::nothrow) qocFileGroup();
        // The list owns the group before its entries are read, so when a later read fails, clear
        // still finds and deletes it.
        if (!appendOwned(into->groups, group)) return false;
        group->groupFolder = folder;
      }
      int entries = count();
      if (entries < 0) return false;
      for (int e = 0; e < entries; ++e) {
        if (!readEntry(group)) return false;
      }
    }
    return !in.failed;
  }

  bool readEntry(qocFileGroup* group) {
    tag();
    // The kind decides what follows: 1 has a tag, name, size and checksum, 2 a tag and name, 3 a
    // tag alone. Another value takes no further bytes and is not refused; the entry then has an
    // empty name and zero size. A new kind with data needs its own branch, or the reads after it
    // fall out of step.
    int kind = in.readByte();
    qoStr name("");
    int size = 0;
    int checksum = 0;
    if (kind == 1) {
      tag();
      name = text();
      size = in.readInt32();
      checksum = in.readInt32();
      require(isPlainName(name));
    } else if (kind == 2) {
      tag();
      name = text();
      require(isPlainName(name));
    } else if (kind == 3) {
      tag();
    }
    if (in.failed) return false;
    // No group means the checking walk: the bytes have been consumed and nothing is stored.
    if (group) {
      qocFileEntry* entry = group->addEntry(kind, name);
      if (!entry) return false;
      entry->size = size;
      entry->checksum = checksum;
    }
    return true;
  }

  bool readChecks() {
    tag();
    int checks = count();
    if (checks < 0) return false;
    for (int i = 0; i < checks; ++i) {
      tag();
      qoStr path = text();
      int size = in.readInt32();
      int checksum = in.readInt32();
      if (in.failed) return false;
      // Tested without the allowance for an empty path that group folders, programs and shortcut
      // targets get.
      require(isRelativeNamePath(path));
      if (into) {
        qocFileCheck* check = into->fileChecks.append(new (std::nothrow) qocFileCheck());
        if (!check) return false;
        check->relativePath = path;
        check->size = size;
        check->checksum = checksum;
      }
    }
    return true;
  }

  bool readUninstaller() {
    tag();
    qoStr uninstaller = text();
    qoStr icon = text();
    int iconIndex = in.readByte();
    require(isPlainName(uninstaller) && isPlainName(icon));
    if (into) {
      into->uninstallerName = uninstaller;
      into->iconName = icon;
      into->iconIndex = iconIndex;
    }
    return !in.failed;
  }

  bool readExtensions() {
    tag();
    int extensions = count();
    if (extensions < 0) return false;
    for (int i = 0; i < extensions; ++i) {
      tag();
      qoStr type = text();
      qoStr extension = text();
      qoStr program = text();
      int iconIndex = in.readByte();
      int modeFilter = in.readByte();
      // Tested before a record is made, so no record is filled from a read that ran out of data.
      if (in.failed) return false;
      require(isRegistryName(type) && isRegistryName(extension) && isRelativeOrEmpty(program));
      if (into) {
        qocExtension* record = new (std::nothrow) qocExtension();
        if (!appendOwned(into->extensions, record)) return false;
        record->typeName = type;
        record->extension = extension;
        record->program = program;
        record->iconIndex = iconIndex;
        record->modeFilter = modeFilter;
      }
    }
    return true;
  }

  // Start menu and desktop lists share this layout and differ only in their place in the stream,
  // so the order of the two calls in read decides which is which. A null list only checks.
  bool readShortcuts(qoPtrList<qocShortcut*>* list) {
    tag();
    int shortcuts = count();
    if (shortcuts < 0) return false;
    for (int i = 0; i < shortcuts; ++i) {
      tag();
      qoStr title = text();
      qoStr target = text();
      int modeFilter = in.readByte();
      if (in.failed) return false;
      // The title names the link file in the folder the installer makes.
      require(isPlainName(title) && isRelativeOrEmpty(target));
      if (list) {
        qocShortcut* record = new (std::nothrow) qocShortcut();
        if (!appendOwned(*list, record)) return false;
        record->title = title;
        record->target = target;
        record->modeFilter = modeFilter;
      }
    }
    return true;
  }
};

}  // namespace

// clear gives the version numbers and the icon index their first values; the lists are still empty
// then.
qocSetup::qocSetup() { clear(); }

qocSetup::~qocSetup() { clear(); }

// True even for an emptied setup; whether loading worked shows only in the code load returns.
bool qocSetup::isValid() const { return true; }

qoStr qocSetup::softwareKey() const {
  // Maker "A" and product "B" give "Software\A\B\"; the closing backslash lets a subkey name be
  // appended directly.
  return qoStr("Software\\") + makerKey + "\\" + productKey + "\\";
}

qoStr qocSetup::dataFilePath(qoStr folder) const { return folder + "\\setup\\setup.dat"; }

qoStr qocSetup::versionText() const {
  // Version 2, 5, build 31 of "Tool" reads "Tool 2.05.0031".
  return strFormat("%s %d.%02d.%04d", displayName.text(), majorVersion, minorVersion, buildNumber);
}

qoStr qocSetup::windowTitle() const { return strFormat("%s のｾｯﾄｱｯﾌﾟ", versionText().text()); }

bool qocSetup::clear() {
  majorVersion = 0;
  minorVersion = 0;
  buildNumber = 0;
  makerKey = "";
  productKey = "";
  publisher = "";
  webAddress = "";
  displayName = "";
  productFolder = "";
  uninstallerName = "";
  iconName = "";
  iconIndex = 0;
  ::deleteOwnedItems(groups);
  ::deleteOwnedItems(extensions);
  ::deleteOwnedItems(startMenuShortcuts);
  ::deleteOwnedItems(desktopShortcuts);
  fileChecks.deleteOwnedItems();
  return true;
}

int qocSetup::fail(int code) {
  clear();
  return code;
}

// The expanded length a packed block states in its first four bytes.
static int statedLength(const uint8_t* block) {
  // Bytes 0, 16, 0, 0 give 4096. With the top bit set the result is negative and cannot equal the
  // size in the file, which load has already tested to be at least 0.
  return (int)(block[0] | (block[1] << 8) | (block[2] << 16) | ((uint32_t)block[3] << 24));
}

// Returns 0 on success, 5 when the file cannot be opened, 6 for a wrong magic text, 7 for a bad
// packed size or a failed read, 8 for a wrong sum, 9 for damaged contents and 11 for a name or
// path that is not allowed. After any code but 0 the setup is empty.
int qocSetup::load(qoStr packageFolder) {
  FILE* file = fopen(dataFilePath(packageFolder).text(), "rb");
  if (!file) return fail(5);
  if (fileReadCString(file) != kSetupMagic) {
    fclose(file);
    return fail(6);
  }
  int expandedSize = fileReadInt32(file);
  int expandedSum = fileReadInt32(file);
  int packedSize = fileReadInt32(file);
  int packedSum = fileReadInt32(file);
  // A size the file cannot hold is refused before anything is allocated.
  if (packedSize <= 0 || packedSize > fileBytesLeft(file)) {
    fclose(file);
    return fail(7);
  }
  uint8_t* packed = new (std::nothrow) uint8_t[packedSize];
  // A failed allocation counts as a failed read, so both leave through the same exit.
  bool read = packed && fileReadAll(file, packed, packedSize);
  fclose(file);
  if (!read) {
    delete[] packed;
    return fail(7);
  }
  if (byteSum16(packed, packedSize) != packedSum) {
    delete[] packed;
    return fail(8);
  }
  // The block states its own length; it must be the file's before the
  // decoder allocates that many bytes.
  if (expandedSize < 0 || expandedSize > qocPackDecoder::maxLength || packedSize < 4 ||
      statedLength(packed) != expandedSize) {
    delete[] packed;
    return fail(9);
  }
  // The decoder's own verdict is not needed: length and sum decide.
  qocPackDecoder decoder(packed, packedSize);
  // The decoder did all its work in its constructor and holds its own output, so the packed bytes
  // can go.
  delete[] packed;
  // A block refused before its output was made has length 0 and is caught here when a longer one
  // is expected. One that broke off midway keeps its full length, so finding it is left to the
  // sum.
  if (decoder.outputLength != expandedSize) return fail(9);
  if (byteSum16(decoder.output, expandedSize) != expandedSum) return fail(8);
  // Without this a second load on the same object would append its records to those of the first.
  clear();
  int result = SetupStream(decoder.output, expandedSize, nullptr).read();
  if (result != 0) return fail(result);
  // These bytes have just passed the same checks, so a failure now comes from a record that could
  // not be made; fail then frees the half-filled lists.
  if (SetupStream(decoder.output, expandedSize, this).read() != 0) return fail(9);
  return 0;
}

qoStr qocSetup::rightsLine() const { return publisher; }
