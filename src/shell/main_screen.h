// The drawing routines of the main screen: status line, frame, menu bar, list window, marker.
#pragma once

namespace quilm {

struct Program;

void ClearMainArea(Program& program);
void DrawStatusLine(Program& program);
void DrawFrame(Program& program);
void DrawMenuBar(Program& program);
void DrawListWindow(Program& program);
void DrawCursorMarker(Program& program);
// Sets CurrentLine (the only place that does) and shows it on the status line.
void ShowLineNumber(Program& program);
// While the main screen waits for a command: on the first text cell of the current line.
void ParkCursorOnCurrentLine(Program& program);

}  // namespace quilm
