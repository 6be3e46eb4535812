#pragma once
// The effect types the built-in sound source offers, one descriptor each,
// in catalogue order; and the factory that turns a descriptor into a unit
// and copies units. The workstation owns one catalogue and builds it at
// start-up.

#include "qoPtrList.h"
#include "qoStr.h"

class qoChoiceList;
class suFx;
class suFxDesc;

class suFxCatalog {
public:
  suFxCatalog();
  suFxCatalog(const suFxCatalog&) = delete;
  suFxCatalog& operator=(const suFxCatalog&) = delete;
  virtual ~suFxCatalog();

  virtual bool clear();
  // clear, then the fourteen types, each a reset descriptor of source
  // "default" with its names and codes.
  virtual bool build();
  // A fresh reset descriptor appended and owned by the catalogue.
  virtual suFxDesc* addNew();
  virtual suFxDesc* at(int index) const;
  virtual int count() const;
  virtual suFxDesc* find(int typeCode, const qoStr& source, const qoStr& longName) const;
  virtual suFxDesc* findByLongName(const qoStr& text) const;
  virtual suFxDesc* findBySource(const qoStr& source, int typeCode) const;
  virtual suFxDesc* findByShortName(const qoStr& text) const;
  // The first of that catalogue code; null for 0 or none.
  virtual suFxDesc* findByCatalogCode(int code) const;
  // The first entry of the same source, long name and type code, or -1.
  virtual int indexOf(const suFxDesc* desc) const;
  // The host's effect preset folder + "\" + source + "\" + long name of the
  // entry of the descriptor's source and type; empty when there is no such
  // entry or no sound folder (never a folder at a drive root).
  virtual qoStr presetFolder(const suFxDesc* desc) const;
  // qoChoiceList is the drop-down control's item list; every entry's flag
  // is 0. Cleared first; "no effect" with the value "0" first when
  // withNone; then every entry, its long name with its index + 1 as value
  // (a chosen value v names at (v - 1)). True.
  virtual bool fillList(qoChoiceList& list, bool withNone) const;
  // The same with only the entries of that catalogue code; code 0 lists
  // every entry.
  virtual bool fillListByCatalogCode(qoChoiceList& list, int code, bool withNone) const;
  // "default" with the empty value, then the "*.prs" files of presetFolder
  // sorted by name, each its title with its full path as value (a file
  // titled "default" is the first entry already). False, with only
  // "default" listed, when presetFolder is empty.
  virtual bool fillPresetList(qoChoiceList& list, const suFxDesc* desc) const;

private:
  qoPtrList<suFxDesc*> m_entries;
};

// A new unit of the descriptor's type, or null: not prepared and
// not attached; the workstation or an effect set that takes it calls
// setFormat.
suFx* createEffect(const suFxDesc* desc, int channels, bool wetOnly, bool power);
// A new unit of the same type, parameters, data and name, attached to the
// sound rack's workstation (without one, to the source's workstation and
// format) and prepared; null for none.
suFx* cloneEffect(const suFx* unit);
