/*
 * Points the shell call at the system's ShellExecuteW until a test puts its own function in its
 * place.
 */
#include "framework/ShellExecutor.h"

CShellExecutor::ShellExecuteFunction CShellExecutor::s_pfnShellExecute = ::ShellExecuteW;
