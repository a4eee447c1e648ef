#pragma once
// The program's start: splash, application title, the windows created at start, the loop.
int RunBrevin(int argc, char** argv);
