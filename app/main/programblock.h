#pragma once
// The program's main block: picks the mode from the command line, starts the shell's
// services and runs the window or the quiet conversion. The process exit status.
//
// Quiet conversion: 0 only when the output file was written; otherwise 1 and one line on
// standard error saying why.

int ProgramBlock(int argc, char** argv);
