/*
 * Makes a part's settings panel on first opening and passes later calls on to it; until then each
 * call gives a neutral answer.
 */
#include "qocPartPanelRef.h"

#include "qocPartPanel.h"

qocPartPanelRef::qocPartPanelRef(int partKind) : part(nullptr), m_kind(partKind), m_panel(nullptr) {}

qocPartPanelRef::~qocPartPanelRef() {
  delete m_panel;
}

bool qocPartPanelRef::bindPart(qocPart* p) {
  part = p;
  return m_panel ? m_panel->bindPart(p) : true;
}

bool qocPartPanelRef::openUnder(qoWin* owner) {
  if (!owner) return false;
  if (!m_panel) {
    qocPartPanelMaker* maker = qocPartPanelMaker::instance();
    m_panel = maker ? maker->makePanel(m_kind) : nullptr;
    if (!m_panel) return false;
  }
  // A bindPart made before the panel existed only stored the part, so it is handed over here,
  // ahead of the window.
  m_panel->bindPart(part);
  return m_panel->openUnder(owner);
}

bool qocPartPanelRef::isOpen() const {
  return m_panel && m_panel->isOpen();
}

bool qocPartPanelRef::refreshPanel() {
  return m_panel ? m_panel->refreshPanel() : true;
}

bool qocPartPanelRef::padsShown() const {
  return m_panel && m_panel->padsShown();
}
