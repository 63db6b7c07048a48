; The installer of the Windows program, built by scripts/package windows with Debian's NSIS:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.5.1 -DSTAGE=<folder> -DOUTFILE=<exe> -DSIZE_KB=<n>
;            -DUNINSTALL_FILES=<nsh> -DSAMPLE_FILES=<nsh> [-DICON=<ico>] packaging/windows/myuruka.nsi
; STAGE is the unpacked portable copy (what the zip holds); UNINSTALL_FILES lists a Delete line
; for each of its files, so that the uninstaller removes exactly what was installed, but a
; RemoveSample line for each sample food file (*.krp); SAMPLE_FILES an InstallSample line for each.
;
; A folder that holds a pet (user.ini) or food files of the owner's (*.krp without our marker: a
; portable copy, or the owner's own folder) is refused: an owner's food file is never written
; over, and the uninstaller removes a sample food file only when it is still as installed.
;
; Per user, without administrator rights: the program goes into
; %LOCALAPPDATA%\Programs\myuruka, with a Start-menu shortcut, an entry in the installed apps
; (the user's Uninstall key) and, if chosen, the user's Run value "myuruka". The file
; myuruka.installed beside the program tells it that it is installed: it then keeps its pet in
; %APPDATA%\myuruka, which neither an upgrade nor the uninstaller ever touches.
;
; Silent: /S. The start with Windows follows /AUTOSTART=1 or /AUTOSTART=0; without either it
; stays as an earlier installation left it (off on a first installation).

Target amd64-unicode
; Signed when make-packages.sh is given a certificate: SIGN is sign.sh, which signs a file in
; place; the uninstaller before it is packed into the installer, the installer once written.
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
!endif
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\myuruka"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"
!define PUBLISHER "ミュルカ developers"

Name "ミュルカ"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\myuruka"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"
BrandingText "ミュルカ ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "ミュルカ"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "FileDescription" "ミュルカ インストーラ"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "© 2026 ${PUBLISHER}"

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_WELCOMEPAGE_TEXT "ミュルカ ${VERSION} をインストールします。$\r$\n$\r$\nミュルカが動いているときは、先にペットを閉じてください。ペットのようすはそのまま残ります。$\r$\n$\r$\n「次へ」をクリックして続けてください。"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\myuruka.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckInstallFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; A running program cannot be replaced or removed: the owner closes the pet first. Silent, the
; installer or uninstaller then ends with the exit code 2 and changes nothing.
!macro RefuseWhileRunning ID
  ${If} ${FileExists} "$INSTDIR\myuruka.exe"
    retry_${ID}:
    ClearErrors
    FileOpen $0 "$INSTDIR\myuruka.exe" a
    ${If} ${Errors}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "ミュルカが動いています。ペットを閉じてから「再試行」を押してください。" /SD IDCANCEL IDRETRY retry_${ID}
      SetErrorLevel 2
      Quit
    ${EndIf}
    FileClose $0
  ${EndIf}
!macroend

; Whether $INSTDIR holds a pet or the owner's food files: $0 is 1 then.
!macro FolderHoldsOwnersFiles
  StrCpy $0 0
  ${If} ${FileExists} "$INSTDIR\user.ini"
    StrCpy $0 1
  ${ElseIfNot} ${FileExists} "$INSTDIR\myuruka.installed"
    ClearErrors
    FindFirst $1 $2 "$INSTDIR\*.krp"
    ${IfNot} ${Errors}
    ${AndIf} $2 != ""
      StrCpy $0 1
    ${EndIf}
    FindClose $1
  ${EndIf}
!macroend
!define OwnersFilesText "このフォルダには、ペット（user.ini）か、あなたのエサのファイル（*.krp）があります。$\r$\nここにインストールすると書き換えてしまうかもしれないので、ほかのフォルダを選んでください。"

Function CheckInstallFolder
  !insertmacro FolderHoldsOwnersFiles
  ${If} $0 == 1
    MessageBox MB_OK|MB_ICONEXCLAMATION "${OwnersFilesText}"
    Abort
  ${EndIf}
FunctionEnd

; A sample food file goes in only where there is none: an upgrade keeps the one it finds. The
; moment it was written is kept, so that the uninstaller knows it unchanged.
!macro InstallSample NAME
  ${IfNot} ${FileExists} "$INSTDIR\${NAME}"
    File "${STAGE}\${NAME}"
    GetFileTime "$INSTDIR\${NAME}" $1 $2
    WriteRegStr HKCU "${UNINST_KEY}\Samples" "${NAME}" "$1 $2"
  ${EndIf}
!macroend

; A sample food file goes only when it is the one installed, unchanged (no dish eaten from it).
!macro RemoveSample NAME
  ReadRegStr $3 HKCU "${UNINST_KEY}\Samples" "${NAME}"
  ${If} $3 != ""
  ${AndIf} ${FileExists} "$INSTDIR\${NAME}"
    GetFileTime "$INSTDIR\${NAME}" $1 $2
    ${If} "$1 $2" == $3
      Delete "$INSTDIR\${NAME}"
    ${EndIf}
  ${EndIf}
!macroend

Section "ミュルカ本体" SecProgram
  SectionIn RO
  ; Silent (/D=), the same refusal: exit code 3, nothing written.
  !insertmacro FolderHoldsOwnersFiles
  ${If} $0 == 1
    MessageBox MB_OK|MB_ICONEXCLAMATION "${OwnersFilesText}" /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
  !insertmacro RefuseWhileRunning install
  SetOutPath "$INSTDIR"
  File "${STAGE}\myuruka.exe"
  File "${STAGE}\お助けぺーじ.html"
  File "${STAGE}\注意事項.txt"
  File "${STAGE}\LICENSE.txt"
  !include "${SAMPLE_FILES}"
  File /r "${STAGE}\Img"
  File "${__FILEDIR__}\myuruka.installed"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\ミュルカ.lnk" "$INSTDIR\myuruka.exe" "" "$INSTDIR\myuruka.exe" 0

  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "ミュルカ"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\myuruka.exe,0"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
SectionEnd

Section /o "Windows の起動時にミュルカを起動する" SecAutostart
  WriteRegStr HKCU "${RUN_KEY}" "myuruka" '"$INSTDIR\myuruka.exe"'
SectionEnd

; Unticked on an upgrade: the value an earlier installation wrote goes (a portable copy's
; stays).
Section "-AutostartOff"
  ReadRegStr $0 HKCU "${RUN_KEY}" "myuruka"
  ${IfNot} ${SectionIsSelected} ${SecAutostart}
  ${AndIf} $0 == '"$INSTDIR\myuruka.exe"'
    DeleteRegValue HKCU "${RUN_KEY}" "myuruka"
  ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "ミュルカのプログラム、絵、お助けぺーじとサンプルの食べ物です。"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecAutostart} "Windows にサインインするたびに、ミュルカが起きてきます。"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ; An earlier installation's choice stays unless the command line says otherwise (a
  ; portable copy's entry is not this installation's choice).
  ReadRegStr $0 HKCU "${RUN_KEY}" "myuruka"
  ${If} $0 == '"$INSTDIR\myuruka.exe"'
    !insertmacro SelectSection ${SecAutostart}
  ${EndIf}
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/AUTOSTART=" $2
  ${IfNot} ${Errors}
    ${If} $2 == "1"
      !insertmacro SelectSection ${SecAutostart}
    ${ElseIf} $2 == "0"
      !insertmacro UnselectSection ${SecAutostart}
    ${EndIf}
  ${EndIf}
FunctionEnd

; Removes what was installed, file by file, and the folder only when nothing else is left in
; it. The pet in %APPDATA%\myuruka stays.
Section "Uninstall"
  !insertmacro RefuseWhileRunning uninstall
  Delete "$SMPROGRAMS\ミュルカ.lnk"
  ; The start with Windows, when it starts this copy (a portable copy's entry stays): the Run
  ; value and the Task Manager's switch for it.
  ReadRegStr $0 HKCU "${RUN_KEY}" "myuruka"
  ${If} $0 == '"$INSTDIR\myuruka.exe"'
    DeleteRegValue HKCU "${RUN_KEY}" "myuruka"
    DeleteRegValue HKCU "${APPROVED_KEY}" "myuruka"
  ${EndIf}
  !include "${UNINSTALL_FILES}"
  DeleteRegKey HKCU "${UNINST_KEY}"
  Delete "$INSTDIR\myuruka.installed"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
