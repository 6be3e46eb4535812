/*
 * Stores the sections that describe lists, layouts, pages and commands. The list writers put down
 * a count and then hand their entries to a record writer, which opens with a version byte and
 * passes nested lists or elements further down. Two values travel with the calls: the scope, which
 * picks the segment list a segment is looked up in, and the parameter list of the bank or program
 * item that holds a layout. Pointers become positions through m_definition, so a record written
 * while it is null stores its segment and table references as absent. The first nonzero result
 * ends the loops and is returned unchanged.
 */
#include "mdefMidiEdit.h"

#include "mdefCell.h"
#include "mdefChCommand.h"
#include "mdefChannelBinding.h"
#include "mdefDef.h"
#include "mdefFileFormat.h"
#include "mdefFixedControl.h"
#include "mdefInstBinding.h"
#include "mdefItemBinding.h"
#include "mdefLayoutEntry.h"
#include "mdefListItem.h"
#include "mdefListItemList.h"
#include "mdefOutFormList.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefSysCommand.h"
#include "mdefValueBinding.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoParamSet.h"
#include "mdefVarMsbLsbControl.h"
#include "mdefVarNoControl.h"
#include "qoByteBuffer.h"
#include "qoTrace.h"

using namespace mdefFileFormat;

static const char* const kEditPanelsTag = "mdefMidiEdit";

// A dependent reference stands only where the segment it lies in was
// stored: without that segment it is stored absent.
static int panelsParamPosition(int segmentPosition, const mdefSegment* segment, const mdefParam* param) {
  // The position counts within the segment, so it would mean nothing without the segment's own. A
  // segment missing from the definition's list gives -1 here even when it does hold the parameter.
  return segmentPosition >= 0 && segment ? segment->indexOf(param) : -1;
}

static int panelsOutFormPosition(int segmentPosition, const mdefSegment* segment, const mdefOutForm* form) {
  return segmentPosition >= 0 && segment && form ? segment->outForms.indexOf(form) : -1;
}

static int panelsSegmentPosition(const mdefDef* definition, int scope, const mdefSegment* segment) {
  // The same segment can have a position in one scope and none in another, so the caller has to
  // pass the scope its record is read back with.
  return definition ? definition->indexOfSegment(scope, segment) : -1;
}

static int panelsTablePosition(const mdefDef* definition, const mdefTable* table) {
  return definition ? definition->indexOfTable(table) : -1;
}

// A rectangle's or a width's value cut to its two bytes.
static unsigned panelsU16(int value) {
  // Keeps the low 16 bits: -5 becomes 65531 and 70000 becomes 4464. Nothing is reported when a
  // value is out of range.
  return (unsigned)value & 0xFFFF;
}

// Bank lists ----------------------------------------------------------------

int mdefMidiEdit::writeBankLists(qoByteBuffer& out, const mdefVarMsbLsbParamList& list) {
  // An empty list still stores its version byte and a zero count, three bytes in all, so the
  // section keeps its place in the file.
  int result = writeCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeBankList(out, *list.get(i));
  return result;
}

int mdefMidiEdit::writeBankList(qoByteBuffer& out, const mdefVarMsbLsbParamSet& list) {
  out.appendUInt8(0);
  writeText(out, list.name);
  writeText(out, list.labels);
  // The count follows the record's own version byte and texts, so it has no version byte of its
  // own, unlike the one in writeBankLists.
  int result = writeItemCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeBankItem(out, *list.get(i));
  return result;
}

int mdefMidiEdit::writeBankItem(qoByteBuffer& out, const mdefVarMsbLsbType& item) {
  out.appendUInt8(0);
  out.appendUInt16(panelsU16(item.number));
  writeText(out, item.name);
  // Only the low eight bits are kept, so -1 is stored as 255.
  out.appendUInt8((unsigned)item.msb & 0xFF);
  out.appendUInt8((unsigned)item.lsb & 0xFF);
  // The parameters go before the layout because a list control in the layout names its parameter
  // by position in this same list.
  int result = writeListParams(out, item.items);
  // The item's controls sit on no page: their segments have no scope.
  if (result == kDone) result = writeCells(out, item.layout, 0, &item.items);
  return result;
}

// Program lists -------------------------------------------------------------

int mdefMidiEdit::writeProgramLists(qoByteBuffer& out, const mdefVarNoParamList& list) {
  int result = writeCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeProgramList(out, *list.get(i));
  return result;
}

int mdefMidiEdit::writeProgramList(qoByteBuffer& out, const mdefVarNoParamSet& list) {
  out.appendUInt8(0);
  writeText(out, list.name);
  writeText(out, list.labels);
  int result = writeItemCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeProgramItem(out, *list.get(i));
  return result;
}

int mdefMidiEdit::writeProgramItem(qoByteBuffer& out, const mdefVarNoType& item) {
  out.appendUInt8(0);
  // The name comes before the number here, while a bank item stores its number first; the two
  // records are not interchangeable.
  writeText(out, item.name);  // the text before the number
  out.appendUInt16(panelsU16(item.number));
  int result = writeListParams(out, item.items);
  if (result == kDone) result = writeCells(out, item.layout, 0, &item.items);
  return result;
}

int mdefMidiEdit::writeListParams(qoByteBuffer& out, const mdefListItemList& list) {
  // Called from inside a bank or program item, yet this nested list has a version byte before its
  // count, as a section does.
  int result = writeCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeListParam(out, *list.get(i));
  return result;
}

int mdefMidiEdit::writeListParam(qoByteBuffer& out, const mdefListItem& param) {
  out.appendUInt8(0);
  writeText(out, param.setName);
  writeText(out, param.number);
  writeText(out, param.label);
  // writeText always answers 0, which makes it this record's result; the three calls before it
  // have nothing to check.
  return writeText(out, param.value);
}

// Channel strip and placed controls -----------------------------------------

int mdefMidiEdit::writeChStrip(qoByteBuffer& out, const mdefLayoutList& list, int scope) {
  int result = writeCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeChStripItem(out, *list.get(i), scope);
  return result;
}

int mdefMidiEdit::writeChStripItem(qoByteBuffer& out, const mdefLayoutEntry& entry, int scope) {
  out.appendUInt8(0);
  writeText(out, entry.label);
  out.appendUInt16(panelsU16(entry.width));
  // The presence byte tells whether an element record follows; without one the entry ends here.
  out.appendUInt8(entry.binding ? 1 : 0);
  // A strip entry belongs to no bank or program item, so there is no parameter list to pass, and a
  // list control placed here stores its parameter as absent.
  return entry.binding ? writeElement(out, entry.binding, scope, nullptr) : kDone;
}

int mdefMidiEdit::writeCells(qoByteBuffer& out, const mdefCellList& list, int scope,
                             const mdefListItemList* params) {
  int result = writeCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeCell(out, *list.get(i), scope, params);
  return result;
}

int mdefMidiEdit::writeCell(qoByteBuffer& out, const mdefCell& cell, int scope, const mdefListItemList* params) {
  out.appendUInt8(0);
  writeText(out, cell.label);
  // Position and size are cut to two bytes each, so a control at x = -1 is stored as 65535.
  out.appendUInt16(panelsU16(cell.rect.x));
  out.appendUInt16(panelsU16(cell.rect.y));
  out.appendUInt16(panelsU16(cell.rect.width));
  out.appendUInt16(panelsU16(cell.rect.height));
  out.appendUInt8(cell.binding ? 1 : 0);
  // Scope and params are not used by the cell itself; they are handed on for the references inside
  // the element.
  return cell.binding ? writeElement(out, cell.binding, scope, params) : kDone;
}

int mdefMidiEdit::writeElement(qoByteBuffer& out, const mdefKind* element, int scope,
                               const mdefListItemList* params) {
  // A null element counts as kind 0, which matches none of the casts below and ends in the error.
  // The cell and strip writers test for null first and do not get here with one.
  int kind = element ? storeElementKind(element->kind) : 0;
  out.appendUInt8(0);
  out.appendUInt16((unsigned)kind);
  // The class decides the record; a kind the class does not carry is no
  // element this format knows.
  const mdefChannelBinding* column = kind == 1 ? dynamic_cast<const mdefChannelBinding*>(element) : nullptr;
  // A cast is tried only for its own kind number, so at most one of the four pointers is set. An
  // element whose kind says 2 but whose class is another leaves all four null and is refused,
  // rather than written as the wrong record.
  const mdefInstBinding* selector = kind == 2 ? dynamic_cast<const mdefInstBinding*>(element) : nullptr;
  const mdefValueBinding* control = kind == 3 ? dynamic_cast<const mdefValueBinding*>(element) : nullptr;
  const mdefItemBinding* listControl = kind == 4 ? dynamic_cast<const mdefItemBinding*>(element) : nullptr;
  if (column) return writeChannelColumn(out, *column);
  if (selector) return writeInstSelector(out, *selector);
  if (control) return writeParamControl(out, *control, scope);
  if (listControl) return writeListControl(out, *listControl, params);
  // The version and kind are already in the buffer at this point; the error travels up to save(),
  // which returns before writing a file.
  traceLog("E:%s:%d\n", kEditPanelsTag, 11);
  return kUnknownElementWrite;
}

// The version byte is the whole record, which still gives the element a body after its kind.
int mdefMidiEdit::writeChannelColumn(qoByteBuffer& out, const mdefChannelBinding& /*column: holds nothing*/) {
  out.appendUInt8(0);
  return kDone;
}

int mdefMidiEdit::writeInstSelector(qoByteBuffer& out, const mdefInstBinding& selector) {
  out.appendUInt8(0);
  // Copies of the commands, not positions in the channel command list.
  int result = writeOptionalChCommand(out, selector.pcCommand);
  // The order is program change command, then bank MSB, then bank LSB. An absent one takes a
  // single 0 byte, so the others keep their places.
  if (result == kDone) result = writeOptionalChCommand(out, selector.bankMsbCommand);
  if (result == kDone) result = writeOptionalChCommand(out, selector.bankLsbCommand);
  return result;
}

int mdefMidiEdit::writeParamControl(qoByteBuffer& out, const mdefValueBinding& control, int scope) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)storeControlType(control.controlType));
  // Looked up once and used for three references: the segment itself, and the parameter and output
  // form that depend on it. With the segment at 2 and the parameter at 5, two present references
  // of three bytes each go out; with the segment not found, both shrink to a single 0 byte.
  int segment = panelsSegmentPosition(m_definition, scope, control.segment);
  writeRef(out, segment, false);
  writeRef(out, panelsParamPosition(segment, control.segment, control.param), false);
  writeText(out, control.element);
  writeText(out, control.low);
  writeText(out, control.high);
  writeText(out, control.offset1);
  writeText(out, control.offset2);
  // The table is looked up in the definition, not in the segment, so it can be present when the
  // segment is absent.
  writeRef(out, panelsTablePosition(m_definition, control.table), false);
  writeRef(out, panelsOutFormPosition(segment, control.segment, control.outForm), false);
  return kDone;
}

int mdefMidiEdit::writeListControl(qoByteBuffer& out, const mdefItemBinding& control,
                                   const mdefListItemList* params) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)storeControlType(control.controlType));
  // The position counts in the list of the item that holds this layout. Strip entries and pages
  // pass no list, which stores the reference as absent.
  writeRef(out, params ? params->indexOf(control.item) : -1, false);
  writeText(out, control.text);
  writeText(out, control.low);
  writeText(out, control.high);
  writeText(out, control.offset1);
  writeText(out, control.offset2);
  writeRef(out, panelsTablePosition(m_definition, control.table), false);
  return kDone;
}

// Pages ---------------------------------------------------------------------

int mdefMidiEdit::writePages(qoByteBuffer& out, const mdefControlList& list) {
  int result = writeCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writePage(out, list.get(i));
  return result;
}

int mdefMidiEdit::writePage(qoByteBuffer& out, const mdefControlBase* page) {
  // A null page is refused before its first byte, while an unknown kind is refused only after the
  // common part below.
  if (!page) {
    traceLog("E:%s:%d\n", kEditPanelsTag, 12);
    return kUnknownPageWrite;
  }
  int kind = storePageKind(page->classCode);
  out.appendUInt8(0);
  out.appendUInt8((unsigned)kind);
  writeText(out, page->name);
  out.appendUInt8((unsigned)storePageScope(page->scope));
  out.appendUInt8(page->extended);
  // Stored for all page kinds as part of the common fields, ahead of the part that depends on the
  // kind.
  writeRef(out, m_definition ? m_definition->indexOfTone(page->tone) : -1, false);
  // As with elements, the stored kind and the actual class have to agree; a mismatch leaves the
  // three pointers null and falls through to the error.
  const mdefFixedControl* fixed = kind == 1 ? dynamic_cast<const mdefFixedControl*>(page) : nullptr;
  const mdefVarMsbLsbControl* bankPage = kind == 2 ? dynamic_cast<const mdefVarMsbLsbControl*>(page) : nullptr;
  const mdefVarNoControl* programPage = kind == 3 ? dynamic_cast<const mdefVarNoControl*>(page) : nullptr;
  if (fixed) return writeFixedPagePart(out, *fixed);
  if (bankPage) return writeBankPagePart(out, *bankPage);
  if (programPage) return writeProgramPagePart(out, *programPage);
  traceLog("E:%s:%d\n", kEditPanelsTag, 13);
  return kUnknownPageWrite;
}

int mdefMidiEdit::writeFixedPagePart(qoByteBuffer& out, const mdefFixedControl& page) {
  out.appendUInt8(0);
  // The page's own scope goes down with the cells, so their parameter controls look up segments in
  // the list that scope names.
  return writeCells(out, page.layout, page.scope, nullptr);
}

int mdefMidiEdit::writeBankPagePart(qoByteBuffer& out, const mdefVarMsbLsbControl& page) {
  out.appendUInt8(0);
  writeRef(out, m_definition ? m_definition->indexOfBankList(page.paramSet) : -1, false);
  writeRef(out, m_definition ? m_definition->segMaps.indexOf(page.segMap) : -1, false);
  // The selector comes before the cells and uses the page's scope as they do, so both resolve
  // segments in the same list.
  int result = writeSelector(out, page.scope, page.selectSegment, page.selectParam, page.selectBlock);
  if (result == kDone) result = writeCells(out, page.layout, page.scope, nullptr);
  return result;
}

int mdefMidiEdit::writeProgramPagePart(qoByteBuffer& out, const mdefVarNoControl& page) {
  out.appendUInt8(0);
  // Laid out like a bank page, but this position counts in the program lists. The kind byte in the
  // common part is what tells the two apart.
  writeRef(out, m_definition ? m_definition->indexOfProgramList(page.paramSet) : -1, false);
  writeRef(out, m_definition ? m_definition->segMaps.indexOf(page.segMap) : -1, false);
  int result = writeSelector(out, page.scope, page.selectSegment, page.selectParam, page.selectBlock);
  if (result == kDone) result = writeCells(out, page.layout, page.scope, nullptr);
  return result;
}

int mdefMidiEdit::writeSelector(qoByteBuffer& out, int scope, const mdefSegment* segment, const mdefParam* param,
                                const mdefSetupBlock* block) {
  int position = panelsSegmentPosition(m_definition, scope, segment);
  writeRef(out, position, false);
  writeRef(out, panelsParamPosition(position, segment, param), false);
  // Independent of the segment: a selector can store a block with no segment, or both together.
  // The position is valid for a reader because writeBody puts the command lists before the pages.
  writeRef(out, m_definition ? m_definition->commandLists.indexOf(block) : -1, false);
  return kDone;
}

// Commands ------------------------------------------------------------------

template <class Command>
int mdefMidiEdit::writeCommandFields(qoByteBuffer& out, const Command& command, int scope) {
  // Works for both command classes because they share these member names. The position found here
  // also gates the parameter and the output form, so a command whose segment is not in the given
  // scope keeps its texts but stores all three references as absent.
  int segment = panelsSegmentPosition(m_definition, scope, command.segment);
  writeRef(out, segment, false);
  writeRef(out, panelsParamPosition(segment, command.segment, command.param), false);
  writeText(out, command.element);
  writeText(out, command.low);
  writeText(out, command.high);
  writeText(out, command.offset1);
  writeText(out, command.offset2);
  writeText(out, command.label);
  writeRef(out, panelsOutFormPosition(segment, command.segment, command.outForm), false);
  return kDone;
}

int mdefMidiEdit::writeSysCommands(qoByteBuffer& out, const mdefSysCommandList& list) {
  int result = writeCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeSysCommand(out, *list.get(i));
  return result;
}

int mdefMidiEdit::writeOptionalSysCommand(qoByteBuffer& out, const mdefSysCommand* command) {
  // An absent command is one 0 byte; a present one is a 1 followed by the full record, with its
  // own version byte.
  out.appendUInt8(command ? 1 : 0);
  return command ? writeSysCommand(out, *command) : kDone;
}

int mdefMidiEdit::writeSysCommand(qoByteBuffer& out, const mdefSysCommand& command) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)storeSysCommandCode(command.id));
  // The scope is fixed by the command's class rather than passed in, so a system command's segment
  // is looked up only among the system segments.
  return writeCommandFields(out, command, mdefDef::kScopeSys);
}

int mdefMidiEdit::writeChCommands(qoByteBuffer& out, const mdefChCommandList& list) {
  int result = writeCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeChCommand(out, *list.get(i));
  return result;
}

int mdefMidiEdit::writeOptionalChCommand(qoByteBuffer& out, const mdefChCommand* command) {
  // Used for the commands an instrument selector holds. Their records are the same as those in the
  // channel command section, so a change to writeChCommand alters both places.
  out.appendUInt8(command ? 1 : 0);
  return command ? writeChCommand(out, *command) : kDone;
}

int mdefMidiEdit::writeChCommand(qoByteBuffer& out, const mdefChCommand& command) {
  out.appendUInt8(0);
  out.appendUInt8((unsigned)storeChCommandCode(command.id));
  // Channel scope applies wherever the command sits, including inside a selector whose layout was
  // written with another scope.
  return writeCommandFields(out, command, mdefDef::kScopeCh);
}

// Command lists -------------------------------------------------------------

int mdefMidiEdit::writeCommandLists(qoByteBuffer& out, const mdefSetupBlockList& list) {
  int result = writeCount(out, list.count(), false);
  for (int i = 0; result == kDone && i < list.count(); ++i) result = writeCommandList(out, *list.get(i));
  return result;
}

int mdefMidiEdit::writeCommandList(qoByteBuffer& out, const mdefSetupBlock& block) {
  out.appendUInt8(0);
  // The section has to be stored ahead of the steps, since a reader needs it to know which segment
  // list their references count in.
  out.appendUInt8((unsigned)storeCommandListSection(block.kind));
  writeText(out, block.name);
  writeText(out, block.text);
  // The same scope the reader derives from the stored section.
  int scope = block.scope();
  int result = writeItemCount(out, block.count(), false);
  for (int i = 0; result == kDone && i < block.count(); ++i) result = writeCommand(out, *block.get(i), scope);
  return result;
}

// A step has no scope of its own and takes that of its block; written with another scope, its
// positions would point into a different segment list.
int mdefMidiEdit::writeCommand(qoByteBuffer& out, const mdefSetupStep& step, int scope) {
  out.appendUInt8(0);
  writeText(out, step.label);
  writeText(out, step.value);
  // As in the commands, one lookup serves three references; if it finds nothing, the step is still
  // stored, with its label and value and three 0 bytes.
  int segment = panelsSegmentPosition(m_definition, scope, step.segment);
  writeRef(out, segment, false);
  writeRef(out, panelsParamPosition(segment, step.segment, step.param), false);
  writeRef(out, panelsOutFormPosition(segment, step.segment, step.outForm), false);
  return kDone;
}
