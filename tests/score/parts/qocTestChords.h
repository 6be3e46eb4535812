#pragma once
// Chords built by hand for the beam tests: notes and rests are real items,
// kept by the builder, so group numbers can be read back from them.

#include <initializer_list>
#include <memory>
#include <vector>

#include "qoGlyphMetrics.h"
#include "qoPtrList.h"
#include "qocDrawFontBase.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocItemRest.h"
#include "qocNoteChord.h"

class qocTestChords {
public:
  ~qocTestChords() { ::deleteOwnedItems(loose); }

  // A chord of written value at position, one member per row, each a note
  // item of head kind (or a rest item for head kind 1).
  qocNoteChord* chord(int value, int position, std::initializer_list<int> rows, int headKind = 2,
                      int dots = 0, int division = 1) {
    qocNoteChord* c = new qocNoteChord();
    c->writtenValue = value;
    c->lengthCode = value;
    c->position = position;
    c->dotCount = dots;
    c->division = division;
    for (int row : rows) {
      qocItem* item = headKind == 1 ? static_cast<qocItem*>(new qocItemRest())
                                    : static_cast<qocItem*>(new qocItemNote());
      item->startPos = position;
      item->startRow = row;
      items.emplace_back(item);
      c->addMember(row, headKind, 0, item);
    }
    return c;
  }
  qocNoteChord* rest(int value, int position, int row) { return chord(value, position, {row}, 1); }

  // Appends the chord to list and answers it; chords given to no owner
  // are kept here.
  qocNoteChord* add(qoPtrList<qocNoteChord*>& list, qocNoteChord* c) {
    list.append(c);
    return c;
  }
  qocNoteChord* keep(qocNoteChord* c) {
    loose.append(c);
    return c;
  }

  std::vector<std::unique_ptr<qocItem>> items;
  qoPtrList<qocNoteChord*> loose;
};

// A music font of the screen's 4 x 4 step whose head glyphs carry known
// anchors: code c is c / 10 + 6 pixels wide, its first anchor (-(c % 10), 2)
// and its second (c % 10, -2).
class qocTestHeadFont : public qocDrawFontBase {
public:
  qocTestHeadFont() { resize(353); }
  int unitHeight() override { return 4; }
  int unitWidth() override { return 4; }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    int c = glyph->glyphIndex;
    glyph->mapWidth = c / 10 + 6;
    glyph->anchor1.set(-(c % 10), 2);
    glyph->anchor2.set(c % 10, -2);
    return glyph->computeExtents();
  }
};
