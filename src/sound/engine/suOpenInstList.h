#pragma once
// The instrument documents open in the sound windows. The list owns them:
// removing a document deletes it. Look-ups answer the first match in list
// order. Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"

class qoChoiceList;
class suInstFile;
class suInstId;

class suOpenInstList {
public:
  suOpenInstList();
  suOpenInstList(const suOpenInstList&) = delete;
  suOpenInstList& operator=(const suOpenInstList&) = delete;
  // Deletes every document.
  virtual ~suOpenInstList();

  // Deletes every document and empties the list. True.
  virtual bool deleteAll();
  // False (the document deleted) for null or when the list cannot grow.
  virtual bool append(suInstFile* document);
  // Answers the document; null, with the document deleted, for an index
  // below 0 or above the count.
  virtual suInstFile* insertAt(int index, suInstFile* document);
  virtual int count() const;
  // Null outside 0 .. count - 1.
  virtual suInstFile* at(int index) const;
  // The first document not of kind 1 whose identifier equals id.
  virtual suInstFile* findById(const suInstId& id) const;
  // The first document not of kind 1 whose stored path is not empty and
  // equals path byte for byte.
  virtual suInstFile* findByPath(qoStr path) const;
  // -1 when absent.
  virtual int indexOf(const suInstFile* document) const;
  // Deletes the document; false when it is not in the list.
  virtual bool remove(suInstFile* document);
  // Deletes the document at index; false when there is none there.
  virtual bool removeAt(int index);
  // Empties choices, then adds "OFF" (value "0", selected when selected is
  // null) and, for every document of kind 4 or 5, its name with the value
  // of its position plus 1, selected when it is the selected document. The
  // values count every document, so they can leave gaps. True.
  virtual bool fillChoices(qoChoiceList& choices, const suInstFile* selected) const;
  // Every document's output (or input) format operation with the values.
  // True.
  virtual bool setOutputFormatAll(double rate, int bits, int frames);
  virtual bool setInputFormatAll(double rate, int bits, int frames);

private:
  qoPtrList<suInstFile*> m_documents;  // owned
};
