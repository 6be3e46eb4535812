#pragma once
// One cell of the mixer slot bar, known by its kind number: 0 labels,
// separator and audio items; 3 to 6 the add items; 7 a module slot; 8 to
// 11 the SND, AUX, MST and INS effect entries; 12 the part item. The
// rack remembers the item last pressed; drawing and input come with the
// bar.

class muiSlotItem {
public:
  explicit muiSlotItem(int kindNumber) : kind(kindNumber) {}
  muiSlotItem(const muiSlotItem&) = delete;
  muiSlotItem& operator=(const muiSlotItem&) = delete;
  virtual ~muiSlotItem() = default;

  const int kind;
};
