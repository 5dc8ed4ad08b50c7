#pragma once

// In the browser a screen reader reads the page, not the canvas the toolkit
// draws the windows on. ReadWindowsOutInThePage keeps a mirror of every
// shown window in the page, built from the toolkit's accessibility
// interfaces (the same names the desktop's screen readers get): each field
// an input named by its caption and holding its text, each text as text,
// each button a button, the status bar a polite live region, a table a table
// with its header row, a menu a menu. The mirror cannot be seen and takes no
// part in the tab order; moving a screen reader's focus onto a field or a
// button there moves the window's own focus to it, and activating a button
// there presses it. On the desktop this does nothing.
void ReadWindowsOutInThePage();
