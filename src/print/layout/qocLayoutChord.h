#pragma once
// One chord column of a part in a printed bar: the notes of the part that
// sound at one position, with their stem. Horizontally it stacks the
// symbols on its left side outward from the heads, works out how far it
// reaches left and publishes its collision boxes for the bar's spacing;
// vertically it sorts its marks by side and shares its ties above and
// below. The part layout makes it and fills its lists. Lengths are layout
// dots (x relative to the column, y downward), positions grid units.
// (The older print summary calls it the note group.)

#include "qoPtrList.h"
#include "qocLayoutChordShape.h"

class qocBarLayout;
class qocCurveShape;
class qocDrawFontVect;
class qocItem;
class qocLayoutBoxList;
class qocLayoutChordElement;
class qocLayoutColumn;
class qocLayoutColumnValue;
class qocLayoutItemRef;
class qocLayoutLineObject;
class qocLayoutMark;
class qocLayoutOutline;
class qocLayoutSymbol;
class qocPagePartRef;

class qocLayoutChord : public qocLayoutChordShape {
public:
  // Stem direction -1, size 4, the two ints 2; every list empty.
  qocLayoutChord();
  qocLayoutChord(const qocLayoutChord&) = delete;
  qocLayoutChord& operator=(const qocLayoutChord&) = delete;
  // Deletes the ties and the left elements; the rest are references.
  ~qocLayoutChord() override;

  // Deletes every tie and empties the list. True.
  virtual bool clearTies();
  // Left-aligned symbols in one column at x - the widest width; answers
  // that x less the largest left extension.
  virtual int stackLeftAligned(int x, int b, int c, qocDrawFontVect& font);
  // Per-note symbols, each walked left in steps of max(h / 4, 1) until it
  // meets none placed before; answers the leftmost edge (x without any).
  virtual int stackPerNoteLeft(int x, int b, int c, qocDrawFontVect& font);
  // Grouped symbols, sorted like the per-note ones and cut into runs of
  // one group key, each run left of the one before; every member is
  // recorded in boxes. Answers the leftmost edge, x at most.
  virtual int stackGroupedLeft(int x, int b, int c, qocLayoutBoxList& boxes,
                               qocDrawFontVect& font);
  // One run [first, end) of groupedLeft from x: the members at the run's
  // first and last note position first, then the rest in order. Answers
  // the smallest member edge, x at most.
  virtual int placeLeftGroup(int first, int end, int x, int b, int c, qocLayoutBoxList& boxes,
                             qocDrawFontVect& font);
  // The member's boxes at x (its right edge) and its note's y, moved left
  // past every left box of the chord's column they meet, then recorded in
  // boxes. Answers its left edge.
  virtual int placeGroupMember(qocLayoutChordElement* member, int x, int b, int c,
                               qocLayoutBoxList& boxes, qocDrawFontVect& font);
  virtual int placeLeftSingle(int x, int b, int c, int d, int e, qocLayoutChordElement* element,
                              qocDrawFontVect& font);
  // placeLeftSingle for the list from the last element to the first.
  virtual int stackLeftSingles(int x, int b, int c, int d,
                               const qoPtrList<qocLayoutChordElement*>& list,
                               qocDrawFontVect& font);
  virtual int placeLeftElement(int x, int b, int c, int d, qocLayoutChordElement* element);
  // -1 before first or nearer it, 1 beyond second or nearer it, 0 in the
  // exact middle or at second.
  virtual int sideOf(int first, int second, int value) const;
  // How far left an element over [a, b] may stand: -(head offset), or
  // less where a left box of this chord at those heights is nearer.
  virtual int topLimit(const qocLayoutBoxList& boxes, int a, int b,
                       const qocLayoutChordElement& element, qocDrawFontVect& font) const;
  // The element over (under) the staff, left of the heads; x unchanged
  // without a part.
  virtual int placeTopElement(int x, int b, int c, qocLayoutBoxList& boxes, qocDrawFontVect& font,
                              qocLayoutChordElement* element);
  virtual int placeBottomElement(int x, int b, int c, qocLayoutBoxList& boxes,
                                 qocDrawFontVect& font, qocLayoutChordElement* element);
  // Files the attached marks into the four placed-mark lists by type code
  // and side (the mark's row against the two ends) and sets the side
  // flags. True.
  virtual bool sortMarks();
  // Widens markMin and markMax by the y of every point of shape. True.
  virtual bool noteMarkExtent(const qocLayoutOutline& shape);
  // Hands value to every line object. True.
  virtual bool notifyLineObjects(int value);
  // The near marks rested on the staff contours (key 1: stem tips and beam
  // continuations count) with no floor, each merged into its contour;
  // markMin and markMax become their vertical reach (0 without). True.
  virtual bool placeNearMarks(qocLayoutOutline& upper, qocLayoutOutline& lower,
                              const qocBarLayout* bar, qocPagePartRef& context,
                              qocDrawFontVect& font);
  // The far marks the same from the floors baseAbove and baseBelow (dots
  // above and below the middle line), one horizontal unit further out.
  virtual bool placeFarMarks(qocLayoutOutline& upper, qocLayoutOutline& lower,
                             const qocBarLayout* bar, int baseAbove, int baseBelow,
                             qocPagePartRef& context, qocDrawFontVect& font);
  // The ties measured with the font's step, raising above and below (how
  // far they reach over and under the staff's middle line). A lone tie
  // that continues from an earlier line keeps neither end at this chord;
  // otherwise every tie is a chord tie. True without ties.
  virtual bool layoutTieShapes(int& above, int& below, qocDrawFontVect& font);
  // First half of the ties above, second half below, an odd middle one
  // with the stem. True.
  virtual bool distributeTieDirections();
  // The first call sets low and high; later ones widen them. True.
  virtual bool extendRangeA(int a, int b);
  virtual bool extendRangeB(int a, int b);
  virtual bool extendRangeC(int a, int b);
  // The item flags of the key note; 0 without one.
  virtual int chordFlags() const;
  // Boxes of an element: left at x - left extension - margin, right at
  // x + width + margin, over its height.
  virtual bool addBoxesBoth(qocLayoutBoxList& boxes, const qocLayoutChordElement& element,
                            qocDrawFontVect& font);
  virtual bool addBoxLeft(qocLayoutBoxList& boxes, const qocLayoutChordElement& element,
                          qocDrawFontVect& font);
  // Both, the left starting u / 2 lower, the right ending u / 2 higher.
  virtual bool addBoxesShortened(qocLayoutBoxList& boxes, const qocLayoutChordElement& element,
                                 qocDrawFontVect& font);
  virtual bool addBoxLeftAt(qocLayoutBoxList& boxes, const qocLayoutChordElement& element,
                            qocDrawFontVect& font);
  virtual bool publishBoxes(qocLayoutBoxList& boxes, qocDrawFontVect& font);
  // With extra items: a left box over every height left of everything.
  virtual bool addFullHeightBox(qocLayoutBoxList& boxes, qocDrawFontVect& font);
  // The whole left side from x (0 relative to the column): leading
  // element, left-aligned, per-note, further element, singles, top and
  // bottom; sets the left extent and publishes the boxes. True.
  // (Grouped symbols come first; then x moves left of every left box of
  // the chord's column.)
  virtual bool layoutLeft(qocLayoutBoxList& boxes, int x, qocDrawFontVect& font);

  // qocLayoutChordShape.
  int leftWidth() const override { return leftExtent; }
  int rightWidth() const override { return rightExtent; }
  int headLeftWidth() const override { return headLeft; }
  int headRightWidth() const override { return headRight; }
  int stemDirection() const override { return direction; }
  int countValue() const override { return tieChain.count(); }
  bool marksOnFirstSide() const override { return firstSide != 0; }
  bool marksOnSecondSide() const override { return secondSide != 0; }

  qocItem* key;             // the main note record; not owned
  int barIndex;
  qocLayoutColumn* column;  // not owned
  int tick;                 // grid units
  int previousTick;
  int sorterTick;  // the sorter's position when it built the chord
  // Where placeNearMarks rested the outermost near mark above (below): its
  // placement on the contour; 0 without near marks on that side.
  int nearLimitAbove;
  int nearLimitBelow;
  int shapeA;  // the two ints handed to the further left element, 2 each
  int shapeB;
  int direction;  // -1 stem up, +1 down
  int size;
  unsigned char beamed;
  unsigned char flagged;
  unsigned char firstSide;
  unsigned char secondSide;
  // The chord's top and bottom end (stem tip or far head) for the marks'
  // side test: rows (staff steps, y downward), as the marks' rows.
  int endFirst;
  int endSecond;
  qocItem* clef;      // in effect at the chord; not owned
  qocItem* keySignature;
  unsigned char hasPart;  // the spacing below is known
  int spaceAbove;  // the part's first two spacing settings, staff spaces
  int spaceBelow;
  qoPtrList<qocItem*> timeSignature;  // not owned
  qoPtrList<qocItem*> extraItems;     // not owned
  qoPtrList<qocItem*> tieChain;       // not owned
  qoPtrList<qocItem*> upNotes;        // not owned
  qoPtrList<qocItem*> downNotes;      // not owned
  qoPtrList<qocItem*> notes;          // not owned
  qoPtrList<qocLayoutSymbol*> symbols1;  // not owned (the part layout's)
  qoPtrList<qocLayoutSymbol*> symbols2;
  qoPtrList<qocLayoutSymbol*> symbols3;
  qoPtrList<qocLayoutChordElement*> perNoteLeft;  // owned
  qoPtrList<qocLayoutChordElement*> leftAligned;  // owned
  qoPtrList<qocLayoutChordElement*> groupedLeft;  // owned
  qoPtrList<qocLayoutChordElement*> leftSingles;  // owned
  qoPtrList<qocLayoutSymbol*> marks;    // attached marks; not owned
  qoPtrList<qocCurveShape*> ties;       // owned
  qoPtrList<qocLayoutLineObject*> lineObjects;  // lines starting here; not owned
  qoPtrList<qocLayoutSymbol*> nearFirst;  // placed-mark lists; not owned
  qoPtrList<qocLayoutSymbol*> nearSecond;
  qoPtrList<qocLayoutSymbol*> farFirst;
  qoPtrList<qocLayoutSymbol*> farSecond;
  qocLayoutChordElement* single1;  // the two left-side singles; owned
  qocLayoutChordElement* single2;
  qocLayoutChordElement* leftElement;  // owned
  qocLayoutChordElement* topElement;   // owned
  qocLayoutChordElement* bottomElement;  // owned
  qocLayoutChordElement* leading;      // owned
  qocLayoutMark* arpeggio;    // the part layout's; not owned
  qocLayoutSymbol* tremolo;   // the part layout's; not owned
  qoPtrList<qocLayoutItemRef*> attachments;  // owned: items at the chord's tick
  qoPtrList<qocLayoutColumnValue*> values;   // owned: the sorter's tick values
  qoPtrList<qocItem*> glissandi;             // not owned: glissandi ending here
  // The item sorter's: ties of notes stemmed up (-1) and down (+1), also
  // held in ties (which owns them), and the breath marks of the chord's two
  // sides (the item bank's symbols).
  qoPtrList<qocCurveShape*> tiesNegative;
  qoPtrList<qocCurveShape*> tiesPositive;
  qocLayoutSymbol* breathNegative;
  qocLayoutSymbol* breathPositive;
  int leftExtent;
  int rightExtent;
  int headOffset;
  int headLeft;
  int headRight;
  int ledgerLeft;
  int ledgerRight;
  int edgeFirst;
  int edgeSecond;
  int markMin;  // vertical reach of the placed near marks, y downward
  int markMax;
  int groupValue1;
  int groupValue2;
  int rangeLow[3];
  int rangeHigh[3];
  unsigned char rangeUsed[3];

private:
  bool placeMarks(qoPtrList<qocLayoutSymbol*>& list, qocLayoutOutline& contour, bool above,
                  int floor, int push, bool measure, const qocBarLayout* bar,
                  qocPagePartRef& context, qocDrawFontVect& font);
  bool extendRange(int which, int a, int b);
  bool addBox(qocLayoutBoxList& boxes, int side, int level, int low, int high);
};
