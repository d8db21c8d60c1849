; Vantora's setup program: a per-user installation that needs no administrator rights.
;
; Built by scripts/make-setup, which passes:
;   VERSION       the project version, such as 1.1.0 (shown to the user and in "Apps")
;   FILE_VERSION  the same as four numbers, such as 1.1.0.0 (the version resource)
;   PROGRAM       the Vantora.exe to install
;   GUIDE         the user guide to install beside it
;   OUTFILE       where the setup program is written
;   ICON          the program's icon, also the setup program's
;
; Command line of the setup program (besides /S, silent, and /D=folder, which must come last):
;   /STARTATLOGON=yes   start Vantora when the user logs on
;   /STARTATLOGON=no    do not
; Without it a new installation does not start at log-on and an update keeps the earlier choice.
;
; Uninstall.exe /S removes the program silently and keeps the user's settings.
;
; A setup program or uninstaller that cannot write or remove one of its files stops with exit
; code 2 and says which; it never reports success over a file it left as it was.

!macro REQUIRE_DEFINE name
  !ifndef ${name}
    !error "${name} is not defined: make the setup program with scripts/make-setup"
  !endif
!macroend
!insertmacro REQUIRE_DEFINE VERSION
!insertmacro REQUIRE_DEFINE FILE_VERSION
!insertmacro REQUIRE_DEFINE PROGRAM
!insertmacro REQUIRE_DEFINE GUIDE
!insertmacro REQUIRE_DEFINE OUTFILE
!insertmacro REQUIRE_DEFINE ICON

Unicode true
; Vantora.exe is a 64-bit program, so its setup program is one too.
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include WinMessages.nsh

!define PRODUCT "Vantora"
!define COMPANY "Brisko Inc."
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\${COMPANY}\${PRODUCT}"
!define COMPANY_KEY "Software\${COMPANY}"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; So that "vantora" alone starts the program from the Run box and with "start".
!define APP_PATH_KEY "Software\Microsoft\Windows\CurrentVersion\App Paths\${PRODUCT}.exe"
; The running program keeps a hidden top-level window of this class, whatever its main window
; does (hidden in the tray, the main window is not top-level and cannot be found).
!define REQUEST_WINDOW_CLASS "Vantora.RequestWindow"
; The main window of a version that came before that window: a dialog captioned with the
; product name, found only while it is shown.
!define MAIN_WINDOW_CLASS "#32770"
; How long a running Vantora is given to store its settings and end after it is asked to close.
!define CLOSE_WAIT_MS 15000
!define SYNCHRONIZE 0x00100000
!define WAIT_OBJECT_0 0

; The folder of the earlier installation, from its uninstall entry; empty when there is none.
Var PreviousFolder
; The sum of the sizes of the installed files, in bytes.
Var InstalledBytes

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; Installed for the user who runs the setup program, into the user's own programs folder.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An update goes where the earlier version went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Vantora.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT} now"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE LeaveDirectoryPage
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright (C) ${COMPANY}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "OriginalFilename" "Vantora-${VERSION}-setup.exe"

; A running Vantora is asked to close the way the user closes it, so it stores its settings as
; at any close; it is never ended by force. It is found by its request window, which closes the
; main window as the user would; a version from before that window is found by its main window
; while it is shown. If it does not end in time (a dialog of its own may be open), the user is
; asked to close it; a silent run gives up.
!macro DEFINE_CLOSE_RUNNING_PROGRAM prefix
Function ${prefix}FindRunningProgram
  FindWindow $0 "${REQUEST_WINDOW_CLASS}"
  ${If} $0 = 0
    FindWindow $0 "${MAIN_WINDOW_CLASS}" "${PRODUCT}"
  ${EndIf}
FunctionEnd

Function ${prefix}CloseRunningProgram
  Push $0
  Push $1
  Push $2
  Push $3
  ${Do}
    Call ${prefix}FindRunningProgram
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    StrCpy $1 0
    System::Call "user32::GetWindowThreadProcessId(p r0, *i .r1) i"
    System::Call "kernel32::OpenProcess(i ${SYNCHRONIZE}, i 0, i r1) p .r2"
    DetailPrint "Asking the running ${PRODUCT} to close"
    SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=${CLOSE_WAIT_MS}
    StrCpy $3 -1
    ${If} $2 P<> 0
      System::Call "kernel32::WaitForSingleObject(p r2, i ${CLOSE_WAIT_MS}) i .r3"
      System::Call "kernel32::CloseHandle(p r2)"
    ${EndIf}
    ${If} $3 <> ${WAIT_OBJECT_0}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT} is still running. Close it (and any of its windows that are open), then click Retry." \
        /SD IDCANCEL IDRETRY retry
      Abort "${PRODUCT} is still running."
      retry:
    ${EndIf}
  ${Loop}
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Stops the setup program or the uninstaller with exit code 2 over a file it could not write or
; remove, telling which, on its page and in a message box (not in a silent run).
Function ${prefix}FailOnFile
  Exch $0
  DetailPrint "$0"
  MessageBox MB_OK|MB_ICONSTOP "$0$\n$\nClose any program that uses it, then try again." /SD IDOK
  SetErrorLevel 2
  Abort "$0"
FunctionEnd

; Removes one file; one that stays (in use, locked, not ours to delete) stops the run.
Function ${prefix}RemoveFile
  Exch $0
  ClearErrors
  Delete "$0"
  ${If} ${Errors}
  ${OrIf} ${FileExists} "$0"
    Push "${PRODUCT} could not remove $0."
    Call ${prefix}FailOnFile
  ${EndIf}
  Pop $0
FunctionEnd
!macroend
!insertmacro DEFINE_CLOSE_RUNNING_PROGRAM ""
!insertmacro DEFINE_CLOSE_RUNNING_PROGRAM "un."

; Writes one file of the installation; a file that could not be written (the file of a program
; that still runs, a locked one) stops the setup rather than leaving the older one in place.
!macro INSTALL_FILE name source
  ClearErrors
  File "/oname=${name}" "${source}"
  ${If} ${Errors}
    Push "${PRODUCT} could not write $INSTDIR\${name}."
    Call FailOnFile
  ${EndIf}
  Push "$INSTDIR\${name}"
  Call AddFileSize
!macroend

; What Apps shows as the size: the installed files alone, never whatever else the folder holds.
Function AddFileSize
  Exch $0
  Push $1
  Push $2
  FileOpen $1 "$0" r
  ${IfNot} ${Errors}
    FileSeek $1 0 END $2
    FileClose $1
    IntOp $InstalledBytes $InstalledBytes + $2
  ${EndIf}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Setup writes into an empty or new folder, or the folder of the earlier installation: in any
; other it would overwrite, and its uninstaller later delete, files it did not put there.
; Answers in $0 the reason the folder is refused, empty when it is not.
Function CheckInstallFolder
  Push $1
  Push $2
  StrCpy $0 ""
  ${If} $PreviousFolder != ""
  ${AndIf} $PreviousFolder == $INSTDIR
    Goto done
  ${EndIf}
  ClearErrors
  FindFirst $1 $2 "$INSTDIR\*"
  ${DoUntil} ${Errors}
    ${If} $2 != "."
    ${AndIf} $2 != ".."
    ${AndIf} $2 != ""
      StrCpy $0 "The folder $INSTDIR already holds other files. Choose an empty folder or a new one for ${PRODUCT}."
      ${Break}
    ${EndIf}
    FindNext $1 $2
  ${Loop}
  FindClose $1
  done:
  Pop $2
  Pop $1
FunctionEnd

Function LeaveDirectoryPage
  Push $0
  Call CheckInstallFolder
  ${If} $0 != ""
    MessageBox MB_OK|MB_ICONEXCLAMATION "$0"
    Pop $0
    Abort
  ${EndIf}
  Pop $0
FunctionEnd

; An update into another folder takes the earlier installation away first, so that no copy is
; left behind without an entry to remove it.
Function RemovePreviousInstallation
  ${If} $PreviousFolder == ""
  ${OrIf} $PreviousFolder == $INSTDIR
    Return
  ${EndIf}
  DetailPrint "Removing the earlier installation in $PreviousFolder"
  Push "$PreviousFolder\Vantora.exe"
  Call RemoveFile
  Push "$PreviousFolder\USER_GUIDE.md"
  Call RemoveFile
  Push "$PreviousFolder\Uninstall.exe"
  Call RemoveFile
  ; Only an empty folder is removed: anything the user put there stays.
  RMDir "$PreviousFolder"
FunctionEnd

Section "${PRODUCT}" SecProgram
  SectionIn RO
  Call CheckInstallFolder
  ${If} $0 != ""
    DetailPrint "$0"
    MessageBox MB_OK|MB_ICONSTOP "$0" /SD IDOK
    SetErrorLevel 2
    Abort "$0"
  ${EndIf}
  Call CloseRunningProgram
  Call RemovePreviousInstallation
  StrCpy $InstalledBytes 0
  SetOutPath "$INSTDIR"
  !insertmacro INSTALL_FILE "Vantora.exe" "${PROGRAM}"
  !insertmacro INSTALL_FILE "USER_GUIDE.md" "${GUIDE}"
  ClearErrors
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ${If} ${Errors}
    Push "${PRODUCT} could not write $INSTDIR\Uninstall.exe."
    Call FailOnFile
  ${EndIf}
  Push "$INSTDIR\Uninstall.exe"
  Call AddFileSize
  CreateShortCut "${SHORTCUT}" "$INSTDIR\Vantora.exe" "" "$INSTDIR\Vantora.exe" 0 \
    SW_SHOWNORMAL "" "Countdown timer and clock"
  WriteRegStr HKCU "${APP_PATH_KEY}" "" "$INSTDIR\Vantora.exe"
  WriteRegStr HKCU "${APP_PATH_KEY}" "Path" "$INSTDIR"
SectionEnd

Section /o "Start ${PRODUCT} when I log on" SecStartAtLogOn
  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\Vantora.exe"'
SectionEnd

; Last, when every file is in place: the choice not to start at log-on, and the entry in the
; user's list of installed programs with the size of what was installed.
Section "-Uninstall entry"
  ${IfNot} ${SectionIsSelected} ${SecStartAtLogOn}
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  ${EndIf}
  IntOp $0 $InstalledBytes + 1023
  IntOp $0 $0 / 1024
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Vantora.exe,0"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function .onInit
  ReadRegStr $PreviousFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ; An update starts from the choice the user made for the earlier version.
  ClearErrors
  ReadRegStr $0 HKCU "${RUN_KEY}" "${PRODUCT}"
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecStartAtLogOn}
  ${EndIf}
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/STARTATLOGON=" $2
  ${IfNot} ${Errors}
    ${If} $2 == "yes"
      !insertmacro SelectSection ${SecStartAtLogOn}
    ${ElseIf} $2 == "no"
      !insertmacro UnselectSection ${SecStartAtLogOn}
    ${Else}
      MessageBox MB_OK|MB_ICONSTOP "/STARTATLOGON takes yes or no, not $\"$2$\"." /SD IDOK
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; Closed first: the program writes its settings when it closes, and its file must be free.
  ; Whatever cannot be removed stops the uninstaller here, with its entry kept for another try.
  Call un.CloseRunningProgram
  Push "$INSTDIR\Vantora.exe"
  Call un.RemoveFile
  Push "$INSTDIR\USER_GUIDE.md"
  Call un.RemoveFile
  Push "$INSTDIR\Uninstall.exe"
  Call un.RemoveFile
  ; Only an empty folder is removed: anything the user put there stays.
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey HKCU "${APP_PATH_KEY}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The settings belong to the user: kept unless the user says otherwise, always kept when silent.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
    "Remove your ${PRODUCT} settings too?$\n$\nChoose No to keep them for a later installation." \
    /SD IDNO IDNO keep_settings
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "${COMPANY_KEY}"
  keep_settings:
SectionEnd
