#pragma once
// An item for filing and drawing tests: any type code, a settable side and
// kind, a clone of its own class, and a drawing that is one filled row
// tag pixels wide, so a recorded surface shows which item drew when.

#include "imgData.h"
#include "qocItem.h"

class qocLayoutBankTestItem : public qocItem {
public:
  explicit qocLayoutBankTestItem(int type, int tagWidth = 1) : tag(tagWidth) { typeCode = type; }
  bool copyFrom(const qocItem& source) override {
    qocItem::copyFrom(source);
    if (auto* other = dynamic_cast<const qocLayoutBankTestItem*>(&source)) {
      tag = other->tag;
      below = other->below;
      kind = other->kind;
      group = other->group;
    }
    return true;
  }
  qocItem* clone() const override {
    auto* copy = new qocLayoutBankTestItem(typeCode, tag);
    copy->copyFrom(*this);
    return copy;
  }
  int side() const override { return below ? 1 : -1; }
  bool setVariant(int value) override {
    kind = value;
    return true;
  }
  int variant() const override { return kind; }
  int placementGroup() const override { return group; }
  bool drawInContext(imgData& drawing, qocPagePartRef&) override {
    drawing.addFilledRect(0, 0, tag, 1);
    return true;
  }
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) override {
    return drawInContext(drawing, context);
  }

  int tag;
  bool below = false;
  int kind = 0;
  int group = 0;
};
