; The Windows installer of Tikmer: puts tikmer.exe into Program Files, a shortcut into the Start menu of
; all users and the program into the list of installed programs, and writes an uninstaller that takes
; exactly these away again. Built by scripts/windows-installer.sh, which passes:
;   makensis -DVERSION=1.0.0 -DPROGRAM=.../tikmer.exe -DICON=.../tikmer.ico -DLICENSE=.../LICENSE
;            -DOUTFILE=.../setup.exe tikmer.nsi
Unicode true
; The program is 64-bit; so is its installer, which then sees 64-bit Windows as it is.
Target amd64-unicode

!macro RequireDefine NAME
  !ifndef ${NAME}
    !error "${NAME} is not defined; pass it with -D${NAME}=..."
  !endif
!macroend
!insertmacro RequireDefine VERSION
!insertmacro RequireDefine PROGRAM
!insertmacro RequireDefine ICON
!insertmacro RequireDefine LICENSE
!insertmacro RequireDefine OUTFILE

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tikmer"

Name "Tikmer"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tikmer"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1045 "ProductName" "Tikmer"
VIAddVersionKey /LANG=1045 "CompanyName" "Tikmer"
VIAddVersionKey /LANG=1045 "FileDescription" "Tikmer — instalator"
VIAddVersionKey /LANG=1045 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "LegalCopyright" "© Tikmer"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Tikmer"
  SetOutPath "$INSTDIR"
  File "/oname=tikmer.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tikmer.lnk" "$INSTDIR\tikmer.exe" "" "$INSTDIR\tikmer.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tikmer"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tikmer.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tikmer"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only what the installer put there: a folder the user chose that holds other files keeps them.
Section "Uninstall"
  Delete "$SMPROGRAMS\Tikmer.lnk"
  Delete "$INSTDIR\tikmer.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
