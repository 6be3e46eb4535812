/*
 * Holds the open instrument documents in an ordered list that owns them, and reaches them by
 * walking that list from the front. A document passed to append or insertAt belongs to the list
 * from the call on, even when the call fails, because the failure path deletes it. Removal by
 * pointer looks up the index and goes through removeAt, so the caller's pointer is dead after a
 * true answer.
 */
#include "suOpenInstList.h"

#include "qoChoiceList.h"
#include "suInstFile.h"
#include "suInstId.h"
#include "qoTrace.h"

// The look-ups by identifier and path pass over documents of this kind.
static const int openInstUnlistedKind = 1;

suOpenInstList::suOpenInstList() {}

suOpenInstList::~suOpenInstList() { deleteAll(); }

bool suOpenInstList::deleteAll() { return ::deleteOwnedItems(m_documents); }

bool suOpenInstList::append(suInstFile* document) {
  if (!document) {
    traceLog("E:%s:%d\n", "suOpenInstList", __LINE__);
    return false;
  }
  int before = m_documents.count();
  m_documents.append(document);
  // Growth is judged by comparing counts, so a list that did not grow by exactly one counts as a
  // failure.
  if (m_documents.count() != before + 1) {
    traceLog("E:%s:%d\n", "suOpenInstList", __LINE__);
    delete document;
    return false;
  }
  return true;
}

suInstFile* suOpenInstList::insertAt(int index, suInstFile* document) {
  if (!document) return nullptr;
  // An index equal to the count is accepted and puts the document at the end: with 3 documents, 0
  // to 3 are valid.
  if (index < 0 || index > m_documents.count() || !m_documents.insert(index, document)) {
    traceLog("E:%s:%d\n", "suOpenInstList", __LINE__);
    delete document;
    return nullptr;
  }
  return document;
}

int suOpenInstList::count() const { return m_documents.count(); }

suInstFile* suOpenInstList::at(int index) const {
  if (index < 0 || index >= m_documents.count()) return nullptr;
  return m_documents.get(index);
}

suInstFile* suOpenInstList::findById(const suInstId& id) const {
  for (int i = 0; i < m_documents.count(); ++i) {
    suInstFile* document = m_documents.get(i);
    if (document->kind != openInstUnlistedKind && document->id.equals(id)) return document;
  }
  return nullptr;
}

suInstFile* suOpenInstList::findByPath(qoStr path) const {
  for (int i = 0; i < m_documents.count(); ++i) {
    suInstFile* document = m_documents.get(i);
    // Documents without a stored path are skipped, so an empty path argument finds nothing.
    if (document->kind == openInstUnlistedKind || document->header.path.length() == 0) continue;
    if (document->header.path == path) return document;
  }
  return nullptr;
}

int suOpenInstList::indexOf(const suInstFile* document) const {
  for (int i = 0; i < m_documents.count(); ++i) {
    // Compares addresses only; the document asked about is not read.
    if (m_documents.get(i) == document) return i;
  }
  return -1;
}

bool suOpenInstList::remove(suInstFile* document) {
  int index = indexOf(document);
  if (index < 0) return false;
  return removeAt(index);
}

bool suOpenInstList::removeAt(int index) {
  if (index < 0 || index >= m_documents.count()) return false;
  // The entry leaves the list before the document's destructor runs.
  delete m_documents.removeAt(index);
  return true;
}

bool suOpenInstList::fillChoices(qoChoiceList& choices, const suInstFile* selected) const {
  choices.clear();
  choices.add("OFF", "0", selected ? 0 : 1);
  for (int i = 0; i < m_documents.count(); ++i) {
    const suInstFile* document = m_documents.get(i);
    if (document->kind != 4 && document->kind != 5) continue;
    // With kinds 4, 1 and 5 in the list the values are "1" and "3", so a value minus 1 is the
    // index for at.
    choices.add(document->header.name, qoStr(i + 1), document == selected ? 1 : 0);
  }
  return true;
}

bool suOpenInstList::setOutputFormatAll(double rate, int bits, int frames) {
  for (int i = 0; i < m_documents.count(); ++i) m_documents.get(i)->setOutputFormat(rate, bits, frames);
  return true;
}

bool suOpenInstList::setInputFormatAll(double rate, int bits, int frames) {
  for (int i = 0; i < m_documents.count(); ++i) m_documents.get(i)->setInputFormat(rate, bits, frames);
  return true;
}
