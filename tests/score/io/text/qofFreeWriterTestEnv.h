#pragma once
// A score for the free-compatible writers' tests: the program-wide
// services of qocScoreTestEnv, a score holding only its conductor part,
// parts added on a chosen channel, bars with plain bar lines, items placed
// by part, bar, position and row; the written file's bytes and a digest of
// the score to show that a save left it as it was.
#include <windows.h>

#include <cstdio>
#include <string>

#include "../../model/qocScoreTestEnv.h"
#include "qocBar.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPartSoundList.h"
#include "qocPartSoundRef.h"
#include "qofScoreFree20.h"
#include "qofScoreFree25.h"
#include "qofScoreFree30.h"

inline std::string freeFileBytes(const std::string& path) {
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return "<none>";
  std::string bytes;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  fclose(f);
  return bytes;
}

// The text with every "\n" as CR LF: how a written file's lines end.
inline std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

class FreeWriterTest : public qocScoreTestEnv {
public:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    score->deleteAllParts();
    score->clearBars();
    ASSERT_NE(score->appendPart(1), nullptr);
    score->title = "";
    score->rightsNotice = "";
    score->key = 0;
    path = home + "\\free.txt";
  }
  void TearDown() override {
    DeleteFileA(path.c_str());
    qocScoreTestEnv::TearDown();
  }

  // A part of the kind (2 normal, 3 drum) playing on the channel; -1: no
  // sound setting. It gets a content for every bar there is.
  qocPart* addPart(int kind, int channel) {
    qocPart* part = score->appendPart(kind);
    while (part && part->barCount() < score->bars.count()) part->appendBar();
    if (part && channel >= 0 && part->soundRef()) {
      part->soundRef()->midiSetting = score->midiSettings.newMidi("MS-GS", 0, channel);
      part->soundRef()->kind = 1;
    }
    return part;
  }

  // count bars of the kind and length at the end, with no bar lines.
  void addBars(int count, int kind, int length) {
    int first = score->bars.count();
    ASSERT_NE(score->insertBars(first, count, kind, length), nullptr);
    for (int i = first; i < score->bars.count(); ++i) {
      score->bars.get(i)->leftBarLine = 0;
      score->bars.get(i)->rightBarLine = 0;
    }
  }

  template <class T>
  T* place(int part, int bar, int position, int row) {
    T* item = new T();
    item->startPos = position;
    item->startRow = row;
    score->getPart(part)->bar(bar)->addItem(item);
    return item;
  }

  // Every item's type code, place and note companion, part by part.
  std::string digest() {
    std::string d;
    for (int p = 0; p < score->parts.count(); ++p) {
      qocPart* part = score->parts.get(p);
      for (int b = 0; b < part->barCount(); ++b) {
        qocPartBar* content = part->bar(b);
        for (int i = 0; content && i < content->items.count(); ++i) {
          qocItem* item = content->items.get(i);
          d += std::to_string(p) + "/" + std::to_string(b) + ":" + std::to_string(item->typeCode) + "@" +
               std::to_string(item->startPos) + "," + std::to_string(item->startRow);
          if (item->typeCode == 67) d += "c" + std::to_string(static_cast<qocItemNote*>(item)->companion);
          d += " ";
        }
      }
    }
    return d;
  }

  // The file the writer makes of the score ("<failed>" when it answers
  // false); the score must be as it was.
  std::string save(qofScoreFree20& writer) {
    std::string before = digest();
    bool ok = writer.saveToPath(path.c_str(), score);
    EXPECT_EQ(digest(), before) << "the save changed the score";
    return ok ? freeFileBytes(path) : std::string("<failed>");
  }

  std::string path;
};
