#pragma once
// The place of a parameter for which the effect unit draws its own view
// (kind 7): it keeps the unit, the parameter id and the unit's view
// (suFx::customControl), and only forwards drawing and events to that
// view. Without a view it draws nothing, is hit nowhere and answers false.
// Unit and view are not owned (the view lives in its unit). Interface
// thread only.

#include "qoStr.h"

class qoColorSet;
class qoCtrl;
class qoCtrlEvent;
class qoDraw;
class suFx;

class suGuiwFxViewHolder {
public:
  // The unit's view for id; none without a unit.
  suGuiwFxViewHolder(suFx* effect, int id);
  suGuiwFxViewHolder(const suGuiwFxViewHolder&) = delete;
  suGuiwFxViewHolder& operator=(const suGuiwFxViewHolder&) = delete;
  virtual ~suGuiwFxViewHolder();

  // The view lays its parts out again; true without a view.
  virtual bool refresh();
  // The view takes the host's style (a panel hands it to its parts);
  // false without a view.
  virtual bool initialise(qoColorSet* style);
  // The view draws itself at the window's origin.
  virtual bool draw(qoDraw* draw);
  // The point lies in the view's rectangle.
  virtual bool hitTest(int x, int y);
  // The view's answers; 0 without a view.
  virtual int onMouseDown(qoCtrlEvent* event);
  virtual int onMouseMove(qoCtrlEvent* event);
  virtual int onMouseUp(qoCtrlEvent* event);
  // An edited text (source, id, text); 0 without a view.
  virtual int onCommandText(int source, int id, qoStr text);
  // A command (source, wParam, lParam); false without a view.
  virtual bool onCommand(int source, unsigned command, int code);

  suFx* effect;  // not owned
  int paramId;
  qoCtrl* view;  // not owned; null: the unit gives none
};
