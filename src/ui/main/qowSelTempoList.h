#pragma once
// The list of the tempo selection dialog (qowSelTempo): one row per entry
// of its tempo list, the metronome value ("ﾃﾝﾎﾟ") and the tempo word
// ("速度標語"). A double click on a row sends the dialog code 7 with the
// row; a left press posts code 2 and a release code 3. Interface thread
// only.

#include "qowList.h"

class qocTempoList;
class qocTempoListEntry;

class qowSelTempoList : public qowList {
public:
  // Notification codes to the dialog.
  enum { kRowPressed = 2, kRowReleased = 3, kRowDoubleClicked = 7 };

  qowSelTempoList();
  ~qowSelTempoList() override;

  bool addColumns() override;
  int rowHeight() override;  // 20
  int rowCount() override;   // the source's entries; 0 without a source
  qoStr cellText(int columnId, int row) override;
  bool drawCell(qoDraw* cell, int width, int height, int columnId, int row, int align) override;
  bool onCellDoubleClick(int columnId, int row, int width, int height, int x, int y, int button,
                         int modifiers) override;
  int onRowPress(int row, int button, int modifiers) override;
  int onRowRelease(int row, int button, int modifiers) override;

  // Selects the first row equal to the entry in value and word, else the
  // first with its value, and shows it; with neither no row is selected.
  // Answers the selected row (-1 for none).
  virtual int selectEntry(const qocTempoListEntry& entry);

  qocTempoList* source;  // not owned; none until the dialog sets it

private:
  const qocTempoListEntry* entryAt(int row) const;
};
