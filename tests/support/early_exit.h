#pragma once

// ctest reads only a suite's exit code, so a test that ended the whole process with code 0
// halfway would pass. From this call on, such an end fails the run instead; the death
// tests' own processes, which are meant to end, are left alone.
void FailAnEndInsideATest(int Argc, char** Argv);
