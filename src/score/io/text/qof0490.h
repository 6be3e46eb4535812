#pragma once
// Reader of the text score format 4.9: the 4.3 format with tempo keys in
// place of "tpqn", system effects from one section of parameters written
// for a GS module ("system.prm.49") in place of the three effect sections,
// and item codes of its own. Entries tagged as 3.0 lines, and codes this
// format does not know, go to the 3.0 decoder and on down from there.

#include "qof0430.h"

class qof0490 : public qof0430 {
public:
  qof0490();

  // The 4.9 row table; the position stays.
  void adjustItemRow(qofDataRec148& item, int code) override;
  // size: the entry's layout version; 300 goes to the 3.0 decoder, 200 to
  // the 2.0 one, every other version meets the 4.9 codes first.
  bool readItemLine(qofDataRec148& item, const char* rest, int size, qofData& store, int* companion) override;
  // A time-signature item made from its "data" words (the rest of the
  // line), written in its binary form.
  bool readTimeSignature(qoFsMem& data, const char* rest) override;
  ~qof0490() override;
  bool readFile(qoStr path, qofData& store) override;

  // Values are taken only after a "module" entry naming a GS module. True.
  virtual bool readSystemParamSection(FILE* file, qofData& store);
  // text: numbers parted by single blanks. With 25 first, the rest are
  // written as one byte each and the answer is true; otherwise nothing is
  // written.
  virtual bool readChordData(qoFsMem& data, qoStr text);
};
