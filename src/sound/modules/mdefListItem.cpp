/*
 * Turns one line of item fields into two linked objects: an item with its starting value, owned by
 * the item list, and a control cell in the layout whose binding points at that item. The item is
 * made first because the binding needs its address, and it is taken back if the cell fails. The
 * binding does not own the item, so removing an item elsewhere leaves the cell's pointer to be
 * dealt with.
 */
#include "mdefListItem.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "mdefCellList.h"
#include "mdefItemBinding.h"
#include "mdefListItemList.h"
#include "mdefTableList.h"
#include "qoRect.h"
#include "qoTrace.h"

mdefListItem::mdefListItem() : setName(""), number(""), label(""), value("0") {}

mdefListItem::mdefListItem(qoStr setText, qoStr numberText, qoStr labelText, qoStr valueText)
    : setName(setText), number(numberText), label(labelText), value(valueText) {}

mdefListItem::~mdefListItem() {}

bool mdefListItem::assign(const mdefListItem& other) {
  setName = other.setName;
  number = other.number;
  label = other.label;
  value = other.value;
  return true;
}

mdefListItem* mdefListItem::clone() const {
  mdefListItem* copy = new (std::nothrow) mdefListItem();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefListItem", 1);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

// Item cells fill rows of this many; a row is as tall as a cell with its
// table caption, so captions never overlap the row below.
static const int kItemCellWidth = 80;
static const int kItemCellHeight = 40;
static const int kItemColumns = 8;
// Leaves 36 units below each 40-unit cell for the caption.
static const int kItemRowPitch = 76;

static int itemControlTypeOfKeyword(qoStr keyword) {
  if (keyword == "fade") return 2;
  if (keyword == "sw") return 3;
  return 1;
}

qoStr mdefListItem::numberText(qoStr field) {
  const char* text = field.text();
  const char* sep = strchr(text, '=');
  if (!sep) return strFormat("%02d", atoi(text));
  // Parsing stops at the equals sign, so "5=12" gives "05.12". Only the first part is padded, and
  // 100 stays "100".
  return strFormat("%02d.%d", atoi(text), atoi(sep + 1));
}

int mdefListItem::offsetValue(qoStr field) {
  if (field == "ofs.n") return 64;
  if (field == "ofs.n2") return 8192;
  if (field == "ofs.n4") return 32768;
  return field.toInt();
}

mdefListItem* mdefListItem::appendFromFields(qoStr setName, const mdefListItemFields& fields,
                                             const mdefTableList& tables, mdefListItemList& items,
                                             mdefCellList& layout) {
  // Base "10" with offsets "ofs.n" and "0" gives 10 + 64 + 0 = 74.
  int value = fields.base.toInt() + offsetValue(fields.offset1) + offsetValue(fields.offset2);
  mdefListItem* item = items.append(new (std::nothrow) mdefListItem(
      setName, numberText(fields.number), fields.label, strFormat("%d", value)));
  if (!item) return nullptr;
  mdefItemBinding* binding = new (std::nothrow) mdefItemBinding();
  if (binding) {
    binding->controlType = itemControlTypeOfKeyword(fields.keyword);
    binding->item = item;
    binding->low = fields.low;
    binding->high = fields.high;
    binding->offset1 = fields.offset1;
    binding->offset2 = fields.offset2;
    binding->table = tables.findByName(fields.table);
  }
  // The count before adding is the new cell's place: with 10 cells present, column 2 of row 1, at
  // x 160 and y 76.
  int place = layout.count();
  qoRect rect((place % kItemColumns) * kItemCellWidth, (place / kItemColumns) * kItemRowPitch,
              kItemCellWidth, kItemCellHeight);
  if (!binding || !layout.appendNew(fields.label, &rect, binding)) {
    // Deletes the item again, so the list keeps no item without a cell. When the binding is null,
    // the layout has not been touched.
    items.removeAt(items.indexOf(item));
    traceLog("E:%s:%d\n", "mdefListItem", 2);
    return nullptr;
  }
  return item;
}
