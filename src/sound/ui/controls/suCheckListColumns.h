#pragma once
// The columns of the sound windows' reorderable on/off lists (room output
// points, effect sets): a drag handle (id 1, 20 wide, centred), the name
// (id 2, left) and the "有効" check (id 3, 50 wide, centred, cells
// 24 x 20).

class qoCtrlListView;

// The list is cleared first. False (logged under tag) when an element
// cannot be had or the list refuses a column.
bool buildCheckListColumns(qoCtrlListView& list, const char* nameTitle, int nameWidth,
                           const char* tag);
