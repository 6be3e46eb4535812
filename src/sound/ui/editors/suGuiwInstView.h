#pragma once
// The window "Audio 楽器": what the instrument-editor set opens for an
// instrument that is not edited (an installed one, location kind 2, or the
// placeholder of an unreadable file, state 5). It shows the information
// record read-only (categories, memo, distribution space, permission,
// rights notice, contact) and a keyboard that plays a private preview
// player, registered with the workstation from attach until the window is
// destroyed. Closing always closes. Interface thread only.

#include <memory>

#include "suGuiwEd.h"

class qoCtrl;
class qoCtrlType1;
class qoCtrlType7;
class qoCtrlType20;
class suGuiwLabel;
class suGuiwModelGrid;
class suVqsInst;

class suGuiwInstView : public suGuiwEd {
public:
  static constexpr int kRightsId = 1571;
  static constexpr int kContactId = 1572;
  static constexpr int kMemoId = 1573;
  static constexpr int kLabelWidth = 100;
  static constexpr int kShortFieldWidth = 260;
  static constexpr int kLongFieldWidth = 400;
  // Rows from the top: category, program, memo, distribution space,
  // permission, rights notice, contact.
  static constexpr int kRowCount = 7;

  suGuiwInstView();
  ~suGuiwInstView() override;

  // ---- Tool window
  bool preferredSize(int& width, int& height) override;  // 540 x 350
  bool onLayout() override;
  // Refresh values, then update enabling.
  bool onBeforeOpen() override;
  bool drawContent(qoDraw& draw) override;
  // The keyboard takes a press on it; a press on the memo reaches the
  // field-editing hook (which opens nothing) and is taken; else 0.
  int controlsPointerDown(qoCtrlEvent* event) override;
  // The keyboard first, then the window's children.
  int offerToChildren(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // 1571 rights notice, 1572 contact, 1573 memo: stored in the record and
  // the fields refreshed (1); other ids go to the children.
  int controlsEditedText(qoWin* window, int id, qoStr text) override;
  // Destruction hook: detachPreview, then the base.
  bool onDestroying() override;

  // ---- suGuiwEd
  // Base attach, startPreview, the title; a distribution space the
  // workstation's place list does not know is cleared from the record.
  // True.
  bool attach(qoWin* mainWindow, suWs* station, suInstFile* document) override;

  // ---- Own operations
  // The keyboard styled and measured; the player loaded from the
  // document, registered and bound to the keyboard. False (logged)
  // without a workstation or document, or when registering fails.
  virtual bool startPreview();
  // The player removed from the workstation. True.
  virtual bool detachPreview();
  // The seven fields from the record, all empty without a document; then
  // updateEnabling. True.
  virtual bool refreshValues();
  // Rows 4 to 7 active; the seven fields drawn flat. True.
  virtual bool updateEnabling();

  // ---- What tests and owners reach
  qoCtrlType1& label(int row) { return *m_labels[row]; }
  // Row 0 .. 6 as above; null outside.
  qoCtrl* field(int row);
  suGuiwModelGrid& keyboard() { return *m_keyboard; }
  suVqsInst& previewPlayer() { return *m_player; }
  int keyboardHeight() const { return m_keyboardHeight; }
  bool previewRegistered() const { return m_registered; }

private:
  std::unique_ptr<qoCtrlType1> m_labels[kRowCount];
  std::unique_ptr<qoCtrlType7> m_category;
  std::unique_ptr<qoCtrlType7> m_program;
  std::unique_ptr<suGuiwLabel> m_memo;
  std::unique_ptr<qoCtrlType7> m_space;
  std::unique_ptr<qoCtrlType7> m_permission;
  std::unique_ptr<qoCtrlType20> m_rights;
  std::unique_ptr<qoCtrlType20> m_contact;
  std::unique_ptr<suGuiwModelGrid> m_keyboard;
  std::unique_ptr<suVqsInst> m_player;
  int m_keyboardHeight = 0;
  bool m_registered = false;
};
