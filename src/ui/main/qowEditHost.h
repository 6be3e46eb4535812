#pragma once
// The main window's side of the edit manager: its chord-name dialog, its
// symbol parameter and symbol edit windows and its main switches. The main
// window holds one and installs it when it is registered. Interface thread
// only.

#include "qocEditHost.h"

class qowMain;

class qowEditHost : public qocEditHost {
public:
  // owner: the main window whose windows these are; not owned.
  explicit qowEditHost(qowMain& owner);
  ~qowEditHost() override;

  bool setChordItem(qocItem* item) override;
  bool editChordItem(qocItem* item) override;
  bool releaseChordItem() override;
  qocItem* chordItem() override;
  bool openChordDialog() override;
  bool closeChordDialog() override;
  bool showCursorItem(qocItem* item) override;
  bool showEditedItem(qocItem* item, int bar, int part) override;
  bool applySwitch(int index, int value) override;

private:
  qowMain& owner_;
};
