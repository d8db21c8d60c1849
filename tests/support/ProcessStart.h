// Starting a program of its own for a test, as CreateProcess does it, with what a failure needs
// to be understood: the command line and the system's error for every attempt. A start refused
// for a moment by a busy machine is tried again until the start's time limit; a start refused
// all that time fails with the errors seen.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

// How long a start may be refused before it counts as failed.
constexpr DWORD kProcessStartLimitMs = 20000;

// Starts commandLine (application may be null, folder null for the caller's own); on success
// info holds the process and its thread. An output handle (inheritable) becomes the process's
// standard output and error.
testing::AssertionResult StartProcess(const wchar_t* application, const std::wstring& commandLine,
                                      const wchar_t* folder, PROCESS_INFORMATION& info,
                                      DWORD limitMs = kProcessStartLimitMs,
                                      HANDLE output = nullptr);
