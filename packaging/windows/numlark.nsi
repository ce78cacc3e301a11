; The per-user installer of NumLark for Windows (NSIS 3, Unicode). tools/windows/package.sh runs it as
;   makensis -INPUTCHARSET UTF8 -DVERSION=... -DSTAGE=... -DFILES=... -DOUTFILE=... numlark.nsi
; STAGE is the program folder to install (cmake --install of the Windows build), FILES the folder with
; the generated lists install-files.nsh and uninstall-files.nsh of its files.
; It installs into %LOCALAPPDATA%\Programs\NumLark without administrator rights, makes the Start-menu
; entry and registers its uninstaller under the user's uninstall entries. /S installs and uninstalls
; silently; /D=FOLDER (last on the command line) installs elsewhere. The uninstaller removes what the
; installer put there and nothing else: the history files that the program keeps beside itself stay.

Unicode true
; A 64-bit installer, as the program is 64-bit (and wine64 runs it without 32-bit support).
Target amd64-unicode
!include "MUI2.nsh"

!define APPNAME "ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\NumLark"

Name "${APPNAME}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\NumLark"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
SetCompressor /SOLID lzma
BrandingText "${APPNAME} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "NumLark"
VIAddVersionKey /LANG=1041 "CompanyName" "Fernhill Works"
VIAddVersionKey /LANG=1041 "FileDescription" "NumLark ${VERSION} Setup"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "Fernhill Works"

!define MUI_ICON "${STAGE}/numlark.ico"
!define MUI_UNICON "${STAGE}/numlark.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\numlark.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

Section "Install"
    SetShellVarContext current
    !include "${FILES}/install-files.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${APPNAME}.lnk" "$INSTDIR\numlark.exe" "" "$INSTDIR\numlark.exe" 0
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APPNAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Fernhill Works"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\numlark.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${APPNAME}.lnk"
    !include "${FILES}/uninstall-files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: the history files (and their kept copies) beside the program stay.
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
