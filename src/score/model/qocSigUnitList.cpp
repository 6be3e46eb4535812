/*
 * Builds a table of subdivision trees, one root per signature, by parsing short text patterns into
 * each root, and looks them up by numerator and denominator. The global instance starts empty, so
 * createGlobal needs loadDefaults after it before find has the standard entries. The list owns its
 * roots; pointers from add and find last only until clear or destroyGlobal.
 */
#include "qocSigUnitList.h"

#include <new>

#include "qoTrace.h"
#include "qocSigTree.h"

static qocSigUnitList* g_sigUnits = nullptr;

namespace {

struct PatternEntry {
  int numerator;
  int denominator;
  const char* pattern;
  int repeat;
};

// Each pattern is parsed repeat times into its signature's root.
const PatternEntry kPatterns[] = {
    {1, 1, "4/8{4/16,4/16}", 2},  {1, 2, "4/8{4/16,4/16}", 1},
    {1, 4, "2/8{4/16}", 1},       {1, 8, "2/16{4/32}", 1},
    {1, 16, "2/32{4/64}", 1},     {1, 32, "2/64", 1},
    {1, 64, "1/64", 1},           {2, 1, "4/8{4/16,4/16}", 4},
    {2, 2, "4/8{4/16,4/16}", 2},  {2, 4, "2/8", 2},
    {2, 8, "2/8", 1},             {2, 16, "2/16", 1},
    {2, 32, "2/32", 1},           {2, 64, "2/64", 1},
    {3, 1, "4/8{4/16,4/16}", 6},  {3, 2, "4/8{4/16,4/16}", 3},
    {3, 4, "6/8", 1},             {3, 8, "3/8", 1},
    {3, 16, "3/16", 1},           {3, 32, "3/32", 1},
    {3, 64, "3/64", 1},           {4, 1, "4/8{4/16,4/16}", 8},
    {4, 2, "4/8{4/16,4/16}", 4},  {4, 4, "4/8{4/16,4/16}", 2},
    {4, 8, "4/8{4/16,4/16}", 1},  {4, 16, "4/16{4/32,4/32}", 1},
    {4, 32, "4/32{4/64,4/64}", 1}, {4, 64, "4/64", 1},
};

}  // namespace

qocSigUnitList::qocSigUnitList() {}

qocSigUnitList::~qocSigUnitList() {
  clear();
}

bool qocSigUnitList::clear() {
  return ::deleteOwnedItems(roots);
}

bool qocSigUnitList::loadDefaults() {
  clear();
  for (const PatternEntry& e : kPatterns) add(e.numerator, e.denominator, e.pattern, e.repeat);
  return true;
}

qocSigTree* qocSigUnitList::add(int numerator, int denominator, const char* pattern, int repeat) {
  qocSigTree* root = new (std::nothrow) qocSigTree();
  if (!root) {
    traceLog("E:%s:%d\n", "qocSigUnitList", 61);
    return nullptr;
  }
  root->count = numerator;
  root->unit = denominator;
  // parse appends to the root, so repeats follow one another in time: 3/2 parses its 4/8 pattern
  // three times, giving 12/8, the length of three half notes. A null pattern leaves a root without
  // children.
  for (int i = 0; i < repeat && pattern; ++i) root->parse(pattern);
  roots.append(root);
  return root;
}

qocSigTree* qocSigUnitList::find(int numerator, int denominator) const {
  for (int i = 0; i < roots.count(); ++i) {
    qocSigTree* root = roots.get(i);
    if (root->count == numerator && root->unit == denominator) return root;
  }
  return nullptr;
}

qocSigUnitList* qocSigUnitList::instance() {
  return g_sigUnits;
}

bool qocSigUnitList::createGlobal() {
  // The earlier instance goes first, and with it the trees its callers may still point to.
  destroyGlobal();
  g_sigUnits = new (std::nothrow) qocSigUnitList();
  return g_sigUnits != nullptr;
}

bool qocSigUnitList::destroyGlobal() {
  // Deleting null does nothing, so this also works before the first createGlobal and when called
  // twice.
  delete g_sigUnits;
  g_sigUnits = nullptr;
  return true;
}
