#pragma once
// The end shared by the grid's value drags: releases the pointer through
// the owner and tells it with code 15 (notify id, 15, row, column code).
// False without an owner.

class qoCtrlEvent;

bool qocGridDragEnd(qoCtrlEvent* owner, int notifyId, int row, int columnCode);
