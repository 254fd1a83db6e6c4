; The Windows installer of Tikmer. It carries the 64-bit and the 32-bit program and puts down the one that
; fits the system: the 64-bit one on 64-bit Windows, the 32-bit one elsewhere. It installs either for all
; users (/AllUsers: Program Files, the Start menu of all users, the machine's list of installed programs;
; needs administrator rights) or for the current user alone (/CurrentUser: the user's own programs
; folder, the user's Start menu and list; no administrator rights). Without either switch it installs for
; all users when it runs with administrator rights and for the current user otherwise; run by hand it
; asks. /S works with either. Reinstalling or upgrading replaces the earlier install of the same kind,
; so the list of installed programs keeps one entry; the uninstaller takes away exactly what its install
; put down. Built by scripts/windows-installer.sh, which passes:
;   makensis -DVERSION=1.0.0 -DPROGRAM64=.../tikmer.exe -DPROGRAM32=.../tikmer.exe -DICON=.../tikmer.ico
;            -DLICENSE=.../LICENSE -DOUTFILE=.../setup.exe [-DSIGN_UNINSTALLER=command] tikmer.nsi
Unicode true
; A 32-bit installer runs on every Windows; on 64-bit Windows it uses the 64-bit registry view.
Target x86-unicode

!macro RequireDefine NAME
  !ifndef ${NAME}
    !error "${NAME} is not defined; pass it with -D${NAME}=..."
  !endif
!macroend
!insertmacro RequireDefine VERSION
!insertmacro RequireDefine PROGRAM64
!insertmacro RequireDefine PROGRAM32
!insertmacro RequireDefine ICON
!insertmacro RequireDefine LICENSE
!insertmacro RequireDefine OUTFILE

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "nsDialogs.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tikmer"

Name "Tikmer"
OutFile "${OUTFILE}"
; Administrators are asked to elevate, so that they can install for all users; other users run the
; installer with their own rights and install for themselves.
RequestExecutionLevel highest
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show

!ifdef SIGN_UNINSTALLER
  !uninstfinalize `${SIGN_UNINSTALLER} "%1"` = 0
!endif

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1045 "ProductName" "Tikmer"
VIAddVersionKey /LANG=1045 "CompanyName" "Tikmer"
VIAddVersionKey /LANG=1045 "FileDescription" "Tikmer — instalator"
VIAddVersionKey /LANG=1045 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1045 "LegalCopyright" "© Tikmer"

; AllUsers or CurrentUser.
Var InstallMode
Var IsAdmin
Var AllUsersButton

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

Page custom InstallModePage InstallModePageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipDirectoryOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

; The folder, the Start menu and the part of the registry of the mode. A folder given with /D= stays.
!macro UseInstallMode UN
Function ${UN}UseInstallMode
  ${If} ${RunningX64}
    SetRegView 64
  ${EndIf}
  ${If} $InstallMode == "AllUsers"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd
!macroend
!insertmacro UseInstallMode ""
!insertmacro UseInstallMode "un."

Function DefaultFolder
  ${If} $InstallMode == "AllUsers"
    ${If} ${RunningX64}
      StrCpy $INSTDIR "$PROGRAMFILES64\Tikmer"
    ${Else}
      StrCpy $INSTDIR "$PROGRAMFILES\Tikmer"
    ${EndIf}
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Tikmer"
  ${EndIf}
  ; An earlier install of the same kind is upgraded where it lies.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Function .onInit
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${Else}
    StrCpy $IsAdmin 0
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $InstallMode "AllUsers"
  ${Else}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $R1
    ${IfNot} ${Errors}
      StrCpy $InstallMode "CurrentUser"
    ${ElseIf} $IsAdmin == 1
      StrCpy $InstallMode "AllUsers"
    ${Else}
      StrCpy $InstallMode "CurrentUser"
    ${EndIf}
  ${EndIf}
  ${If} $InstallMode == "AllUsers"
  ${AndIf} $IsAdmin != 1
    MessageBox MB_ICONSTOP|MB_OK "Instalacja dla wszystkich użytkowników wymaga uprawnień administratora. Uruchom instalator jako administrator albo wybierz instalację tylko dla siebie (/CurrentUser)." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
  Call UseInstallMode
  ; /D= sets the folder before this function runs.
  ${If} $INSTDIR == ""
    Call DefaultFolder
  ${EndIf}
FunctionEnd

Function InstallModePage
  ${If} $IsAdmin != 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Rodzaj instalacji" "Dla kogo zainstalować program Tikmer?"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 20u 100% 12u "Dla wszystkich użytkowników tego komputera"
  Pop $AllUsersButton
  ${NSD_CreateRadioButton} 0 40u 100% 12u "Tylko dla mnie"
  Pop $1
  ${If} $InstallMode == "AllUsers"
    ${NSD_Check} $AllUsersButton
  ${Else}
    ${NSD_Check} $1
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function InstallModePageLeave
  ${NSD_GetState} $AllUsersButton $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $InstallMode "AllUsers"
  ${Else}
    StrCpy $InstallMode "CurrentUser"
  ${EndIf}
  Call UseInstallMode
  Call DefaultFolder
FunctionEnd

; An upgrade goes where the earlier version lies.
Function SkipDirectoryOnUpgrade
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    Abort
  ${EndIf}
FunctionEnd

Section "Tikmer"
  ; An earlier install of the same kind in another folder goes first, so one entry and one copy stay.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
  ${AndIf} ${FileExists} "$0\Uninstall.exe"
    ExecWait '"$0\Uninstall.exe" /S _?=$0'
    Delete "$0\Uninstall.exe"
    RMDir "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  ${If} ${RunningX64}
    File "/oname=tikmer.exe" "${PROGRAM64}"
  ${Else}
    File "/oname=tikmer.exe" "${PROGRAM32}"
  ${EndIf}
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tikmer.lnk" "$INSTDIR\tikmer.exe" "" "$INSTDIR\tikmer.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Tikmer"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tikmer.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Tikmer"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller knows its kind from the switch that the uninstall entry gives it; without one, from
; which list of installed programs names its folder.
Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $InstallMode "AllUsers"
  ${Else}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $R1
    ${IfNot} ${Errors}
      StrCpy $InstallMode "CurrentUser"
    ${Else}
      StrCpy $InstallMode "CurrentUser"
      ${If} ${RunningX64}
        SetRegView 64
      ${EndIf}
      ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
      ${If} $0 == $INSTDIR
        StrCpy $InstallMode "AllUsers"
      ${EndIf}
    ${EndIf}
  ${EndIf}
  Call un.UseInstallMode
FunctionEnd

; Only what the installer put there: a folder that holds other files keeps them.
Section "Uninstall"
  Delete "$SMPROGRAMS\Tikmer.lnk"
  Delete "$INSTDIR\tikmer.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  ; The entry goes only when it is this folder's: another install of the same kind may have taken it.
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
