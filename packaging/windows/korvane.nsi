; SPDX-License-Identifier: Zlib
; The Windows installer: the program's folder under Program Files, a
; Start-menu shortcut, and an uninstaller in the system's list of installed
; programs. Both run silently with /S. Made by build-windows.sh:
;   makensis -DVERSION=1.0.0 -DSTAGE=FOLDER -DOUTFILE=SETUP.EXE korvane.nsi
; where FOLDER holds the files named in EachFile below.
Target amd64-unicode
Name "Korvane"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Korvane"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; The program's files, one list for installing and removing them.
!macro EachFile ACTION
    !insertmacro ${ACTION} korvane.exe
    !insertmacro ${ACTION} SDL.dll
    !insertmacro ${ACTION} intro.bmp
    !insertmacro ${ACTION} menu.bmp
    !insertmacro ${ACTION} LICENSE.txt
    !insertmacro ${ACTION} SDL-LICENSE.txt
    !insertmacro ${ACTION} README.txt
!macroend
!macro InstallFile NAME
    File "${STAGE}/${NAME}"
!macroend
!macro RemoveFile NAME
    Delete "$INSTDIR\${NAME}"
!macroend

; The 64-bit registry view, where the list of installed programs of a 64-bit
; program lives.
Function .onInit
    SetRegView 64
FunctionEnd
Function un.onInit
    SetRegView 64
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    !insertmacro EachFile InstallFile
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; The program reads its pictures from the folder it starts in: a
    ; shortcut starts in the output path set when it was made, $INSTDIR.
    SetShellVarContext all
    CreateShortCut "$SMPROGRAMS\Korvane.lnk" "$INSTDIR\korvane.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Korvane"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\korvane.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes only what the installer put there, and the folder if it is then
; empty: a folder the user chose may hold files of their own.
Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Korvane.lnk"
    !insertmacro EachFile RemoveFile
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
