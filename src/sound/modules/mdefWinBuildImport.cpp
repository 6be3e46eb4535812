// The importers of two outside families' instrument and drum lists: plain
// texts read as blank-separated words, one list per file, in the
// sub-folders "intgr7-insts", "intgr7-notes", "sd50-insts" and "sd50-notes"
// (sub-folders included). A record is recognised by its numeric words; the
// words around them become names and categories. Nothing is reported: a
// missing folder or file, an unknown group or tone and a line that does
// not look like a record are passed over.

#include <cstdio>
#include <new>
#include <vector>

#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefKey.h"
#include "mdefProgram.h"
#include "mdefProgramList.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "mdefWinBuild.h"
#include "qoFindFile.h"
#include "qoStrList.h"
#include "qoTextScan.h"
#include "qoTrace.h"

namespace {

typedef std::vector<qoStr> importWords;

// Blanks, TABs and line ends separate; empty words are dropped. The word
// reader keeps a double-byte character whole, so neither a double-byte
// blank nor a trail byte ever splits a word.
importWords importSplit(const char* text) {
  importWords words;
  qoStr word;
  const char* p = text;
  while (*p != '\0') {
    p = readWord(p, &word);
    if (word.length() > 0) words.push_back(word);
  }
  return words;
}

// A word past the end reads as the empty text.
qoStr importWord(const importWords& words, int index) {
  if (index < 0 || index >= (int)words.size()) return qoStr("");
  return words[index];
}

// Words first..last joined by one blank; empty when the range is.
qoStr importJoin(const importWords& words, int first, int last) {
  qoStr text("");
  if (first < 0) first = 0;
  if (last >= (int)words.size()) last = (int)words.size() - 1;
  for (int i = first; i <= last; ++i) {
    if (i > first) text += " ";
    text += words[i];
  }
  return text;
}

bool importStartsWithDigit(const qoStr& word) {
  char c = word.firstChar();
  return c >= '0' && c <= '9';
}

// Index of the last word that starts with a digit; -1 when none does.
int importLastNumber(const importWords& words) {
  for (int i = (int)words.size() - 1; i >= 0; --i) {
    if (importStartsWithDigit(words[i])) return i;
  }
  return -1;
}

bool importEndsWith(const qoStr& text, const char* tail) {
  qoStr end(tail);
  return text.length() >= end.length() && text.right(end.length()) == end;
}

// The words of a file's title (its name without folder and extension).
importWords importTitleWords(const qoStr& path) {
  return importSplit(path.fileTitle().text());
}

// Every "txt" file below folder, sub-folders included, in the order the
// directory enumeration lists them; none for a missing folder.
void importListFiles(qoStrList& files, const qoStr& folder) {
  qoFindFile finder;
  finder.search(&files, folder, "txt", nullptr, 0);
}

// The category groups of one file: consecutive records with the same
// category share the group of the latest lookup, and a changed category
// is looked up by full name and made (numbered count + 1) when missing.
class importCategories {
public:
  explicit importCategories(mdefGroupList& groups) : groups(groups), previous(""), current(nullptr) {}

  // The group of this record's category; none before the first lookup
  // (while the categories are still empty) or when a group cannot be made.
  mdefGroup* groupOf(const qoStr& category) {
    if (category == previous) return current;
    previous = category;
    current = groups.findByName(category);
    if (!current) {
      current = groups.appendNew(groups.count() + 1, category.left(12), category);
      if (!current) traceLog("E:%s:%d\n", "mdefWinBuild", 1601);
    }
    return current;
  }

private:
  mdefGroupList& groups;
  qoStr previous;
  mdefGroup* current;
};

// A key whose name and display text are both text; false (logged) when it
// cannot be kept.
bool importAddKey(mdefProgram* program, int note, const qoStr& text) {
  if (program->keys.append(new (std::nothrow) mdefKey(note, text, text))) return true;
  traceLog("E:%s:%d\n", "mdefWinBuild", 1602);
  return false;
}

}  // namespace

bool mdefWinBuild::readIntgr7Insts(qoStr folder) {
  qoStrList files;
  importListFiles(files, folder + "\\intgr7-insts");
  for (int i = 0; i < files.count(); ++i) readIntgr7InstFile(files.get(i));
  return true;
}

bool mdefWinBuild::readIntgr7InstFile(qoStr path) {
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;
  // Title: group number, sound kind, then the group's full name. The file's
  // group goes to the second grouping, its categories to the first.
  importWords title = importTitleWords(path);
  qoStr fullName = importJoin(title, 3, (int)title.size() - 1);
  mdefGroup* fileGroup =
      definition.fileGroups.appendNew(importWord(title, 1).toInt(), fullName.left(12), fullName);
  if (!fileGroup) {
    traceLog("E:%s:%d\n", "mdefWinBuild", 1603);
    fclose(file);
    return true;
  }
  mdefTone* tone = definition.tones.findByName(importWord(title, 2));
  importCategories categories(definition.instGroups);
  char buf[1024];
  while (readLine(file, buf)) {
    importWords words = importSplit(buf);
    int j = importLastNumber(words);
    // MSB and LSB stand right before the program number: a line with fewer
    // than two words there is no record.
    if (j < 2 || words[0] == "No.") continue;
    mdefProgram* program = definition.programs.append(new (std::nothrow) mdefProgram(
        tone ? tone->kind : 0, words[j].toInt(), words[j - 2].toInt(), words[j - 1].toInt(),
        importJoin(words, 1, j - 3)));
    if (!program) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1604);
      break;
    }
    program->number = words[0].toInt();
    program->category = fileGroup;
    program->tone = tone;
    program->group = categories.groupOf(importJoin(words, j + 1, (int)words.size() - 1));
  }
  fclose(file);
  return true;
}

bool mdefWinBuild::readSd50Insts(qoStr folder) {
  qoStrList files;
  importListFiles(files, folder + "\\sd50-insts");
  for (int i = 0; i < files.count(); ++i) readSd50InstFile(files.get(i));
  return true;
}

bool mdefWinBuild::readSd50InstFile(qoStr path) {
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;
  // Title: group number, then the full name. The file's group goes to the
  // first grouping, its categories to the second.
  importWords title = importTitleWords(path);
  qoStr fullName = importJoin(title, 2, (int)title.size() - 1);
  mdefGroup* fileGroup =
      definition.instGroups.appendNew(importWord(title, 1).toInt(), fullName.left(12), fullName);
  if (!fileGroup) {
    traceLog("E:%s:%d\n", "mdefWinBuild", 1605);
    fclose(file);
    return true;
  }
  // GM2 lists write "121" as the MSB and may leave the program number out,
  // so it carries over from the record before.
  bool gm2 = importEndsWith(fullName, "GM2");
  int kind = importEndsWith(fullName, "Drum Kit") ? 2 : 1;
  int current = 1;
  importCategories categories(definition.fileGroups);
  char buf[1024];
  while (readLine(file, buf)) {
    importWords words = importSplit(buf);
    int count = (int)words.size();
    int m = -1;
    if (gm2) {
      for (int i = 1; i < count && m < 0; ++i) {
        if (words[i] == "121") m = i;
      }
      // A record holds "121", the LSB and a program number or category
      // after it: a line with fewer words there is none.
      if (m < 0 || m + 2 >= count) continue;
    } else {
      m = importLastNumber(words) - 2;
      if (m < 0) continue;
    }
    if (words[0] == "#" || words[0] == "//") continue;
    qoStr category;
    if (importStartsWithDigit(importWord(words, m + 2))) {
      current = words[m + 2].toInt();
      category = importJoin(words, m + 3, count - 1);
    } else {
      category = importJoin(words, m + 2, count - 1);
    }
    mdefProgram* program = definition.programs.append(new (std::nothrow) mdefProgram(
        kind, current, words[m].toInt(), words[m + 1].toInt(), importJoin(words, 1, m - 1)));
    if (!program) {
      traceLog("E:%s:%d\n", "mdefWinBuild", 1606);
      break;
    }
    program->number = words[0].toInt();
    program->group = fileGroup;
    program->category = categories.groupOf(category);
  }
  fclose(file);
  return true;
}

bool mdefWinBuild::readIntgr7Notes(qoStr folder) {
  qoStrList files;
  importListFiles(files, folder + "\\intgr7-notes");
  for (int i = 0; i < files.count(); ++i) readIntgr7NoteFile(files.get(i));
  return true;
}

bool mdefWinBuild::readIntgr7NoteFile(qoStr path) {
  // The title's second word numbers a group of the second grouping, which
  // the instrument lists of the same family made.
  mdefGroup* group = definition.fileGroups.findByNumber(importWord(importTitleWords(path), 1).toInt());
  if (!group) return true;
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;
  const int kFirstKey = 22;
  bool headerExpected = true;
  int key = kFirstKey;
  int first = 0;
  int last = 0;
  mdefProgram* current = nullptr;
  char buf[1024];
  bool kept = true;
  while (kept && readLine(file, buf)) {
    qoStr field = firstField(buf);
    if (headerExpected) {
      if (field.length() == 0) continue;
      // "3. Name" heads one program, "1-8. Name" a range of them.
      qoStr numberText;
      qoStr after;
      readUntilRest(field.text(), '.', &numberText, &after);
      if (numberText.length() == 0) continue;
      qoStr firstText;
      qoStr lastText;
      readUntilRest(numberText.text(), '-', &firstText, &lastText);
      first = firstText.toInt();
      last = numberText.find("-") >= 0 ? lastText.toInt() : first;
      if (first == last) {
        current = definition.programs.findByCategory(group, first);
        if (!current) break;
      }
      headerExpected = false;
      continue;
    }
    if (field.length() == 0) {
      headerExpected = true;
      key = kFirstKey;
      first = last = 0;
      continue;
    }
    if (field != "-----") {
      if (first < last) {
        for (int n = first; n <= last && kept; ++n) {
          current = definition.programs.findByCategory(group, n);
          if (current) kept = importAddKey(current, key, field);
        }
      } else if (first == last && current) {
        kept = importAddKey(current, key, field);
      }
      // A range written backwards names no program: its keys go nowhere
      // rather than to whatever program an earlier block left current.
    }
    ++key;
  }
  fclose(file);
  if (current) current->keys.sortItems();
  return true;
}

bool mdefWinBuild::readSd50Notes(qoStr folder) {
  qoStrList files;
  importListFiles(files, folder + "\\sd50-notes");
  for (int i = 0; i < files.count(); ++i) {
    qoStr path = files.get(i);
    qoStr set = importWord(importTitleWords(path), 1);
    // Only the two drum sets of the family are read, each with its bank
    // and the note its lists start at.
    if (set == "GM2") {
      readSd50NoteFile(path, 120, 0, 27);
    } else if (set == "PRESET") {
      readSd50NoteFile(path, 86, 0, 22);
    }
  }
  return true;
}

bool mdefWinBuild::readSd50NoteFile(qoStr path, int msb, int lsb, int firstKey) {
  mdefGroup* group = definition.instGroups.findByNumber(importWord(importTitleWords(path), 1).toInt());
  if (!group) return true;
  int kind = groupKind(group);
  FILE* file = fopen(path.text(), "r");
  if (!file) return true;
  bool headerExpected = true;
  int key = firstKey;
  mdefProgram* program = nullptr;
  char buf[1024];
  while (readLine(file, buf)) {
    qoStr field = firstField(buf);
    if (headerExpected) {
      // "MSB:120/LSB:0/PC:1": only the program number is read; the bank
      // is the one the set stands for.
      if (field.length() < 4 || field.left(4) != "MSB:") continue;
      qoStr msbPart;
      qoStr lsbPart;
      qoStr part;
      qoStr afterMsb;
      qoStr afterLsb;
      qoStr afterProgram;
      readUntilRest(field.text(), '/', &msbPart, &afterMsb);
      readUntilRest(afterMsb.text(), '/', &lsbPart, &afterLsb);
      readUntilRest(afterLsb.text(), '/', &part, &afterProgram);
      qoStr number = part.length() > 2 && part.charAt(2) == ':' ? part.from(3) : part;
      program = definition.programs.findByKey(kind, number.toInt(), msb, lsb);
      if (!program) break;
      headerExpected = false;
      continue;
    }
    if (field.length() == 0) {
      headerExpected = true;
      key = firstKey;
      continue;
    }
    if (field != "-----" && field != "?" && !importAddKey(program, key, field)) break;
    ++key;
  }
  fclose(file);
  if (program) program->keys.sortItems();
  return true;
}
