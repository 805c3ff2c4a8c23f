; The Windows installer: per user, no administrator rights. Installs the
; program into the user's local programs folder with a Start menu shortcut,
; an uninstaller and an entry in the user's installed-programs list; starts
; the program at sign-in only when the user asks (the unticked component, or
; /AUTOSTART on a silent install's command line). Texts in Portuguese
; (Brazil), in English where the user's language is English. Uninstalling
; removes what installing made and nothing else (the program's log stays).
;
;   makensis -DVERSION=1.0.0.1 -DPROGRAM=vigia-pausa.exe -DICON=main_icon.ico
;            -DLICENSE=LICENSE -DOUTFILE=setup.exe installer.nsi
;
;   setup.exe [/S] [/AUTOSTART] [/D=FOLDER]    uninstall.exe [/S]

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "Vigia-pausa"
!define PUBLISHER "Vigia-pausa developers"
!define PROGRAM_FILE "vigia-pausa.exe"
!define LICENSE_FILE "LICENSE.txt"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "${NAME}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
; The program's application window, found to close a running copy first.
!define PROGRAM_WINDOW_CLASS "VigiaPausaApplication"
; How long a running copy is given to close, in tenths of a second.
!define CLOSE_WAIT_TENTHS 50
; How long the uninstaller's files are tried, in tenths of a second.
!define REMOVE_WAIT_TENTHS 50
!define AUTOSTART_SWITCH "/AUTOSTART"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
; Installing again goes where the last installation went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"
BrandingText "${NAME} ${VERSION}"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinMessages.nsh
!include Sections.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_FILE}"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunNow)"

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one used where the user's is neither.
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "English"

LangString ProgramSection ${LANG_PORTUGUESEBR} "${NAME}"
LangString ProgramSection ${LANG_ENGLISH} "${NAME}"
LangString AutostartSection ${LANG_PORTUGUESEBR} "Iniciar ao entrar no Windows"
LangString AutostartSection ${LANG_ENGLISH} "Start when signing in to Windows"
LangString RunNow ${LANG_PORTUGUESEBR} "Abrir o ${NAME} agora"
LangString RunNow ${LANG_ENGLISH} "Open ${NAME} now"
LangString ShortcutComment ${LANG_PORTUGUESEBR} "Lembra de descansar depois de uma hora no computador"
LangString ShortcutComment ${LANG_ENGLISH} "Reminds you to rest after an hour at the computer"
LangString CloseRunning ${LANG_PORTUGUESEBR} "O ${NAME} está aberto e será fechado para continuar."
LangString CloseRunning ${LANG_ENGLISH} "${NAME} is open and will be closed to go on."
LangString StillRunning ${LANG_PORTUGUESEBR} "O ${NAME} não fechou. Feche-o e tente de novo."
LangString StillRunning ${LANG_ENGLISH} "${NAME} did not close. Close it and try again."

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
!macro VERSION_TEXTS LANGUAGE DESCRIPTION
    VIAddVersionKey /LANG=${LANGUAGE} "ProductName" "${NAME}"
    VIAddVersionKey /LANG=${LANGUAGE} "FileDescription" "${DESCRIPTION}"
    VIAddVersionKey /LANG=${LANGUAGE} "CompanyName" "${PUBLISHER}"
    VIAddVersionKey /LANG=${LANGUAGE} "LegalCopyright" "Copyright (c) 2026 The ${PUBLISHER}"
    VIAddVersionKey /LANG=${LANGUAGE} "FileVersion" "${VERSION}"
    VIAddVersionKey /LANG=${LANGUAGE} "ProductVersion" "${VERSION}"
!macroend
!insertmacro VERSION_TEXTS ${LANG_PORTUGUESEBR} "Instalação do ${NAME}"
!insertmacro VERSION_TEXTS ${LANG_ENGLISH} "${NAME} Setup"

; Closes a running copy of the program (it ends as when closed from the
; task bar), or stops with the reason when it does not close.
!macro CLOSE_RUNNING_PROGRAM
    FindWindow $0 "${PROGRAM_WINDOW_CLASS}"
    ${If} $0 <> 0
        MessageBox MB_OKCANCEL|MB_ICONINFORMATION "$(CloseRunning)" /SD IDOK IDOK +2
        Abort
        SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=1000
        ${For} $1 1 ${CLOSE_WAIT_TENTHS}
            Sleep 100
            FindWindow $0 "${PROGRAM_WINDOW_CLASS}"
            ${IfThen} $0 = 0 ${|} ${ExitFor} ${|}
        ${Next}
        ${If} $0 <> 0
            MessageBox MB_OK|MB_ICONSTOP "$(StillRunning)" /SD IDOK
            Abort
        ${EndIf}
    ${EndIf}
!macroend

Section "$(ProgramSection)" ProgramSection
    SectionIn RO
    !insertmacro CLOSE_RUNNING_PROGRAM
    SetOutPath "$INSTDIR"
    File "/oname=${PROGRAM_FILE}" "${PROGRAM}"
    File "/oname=${LICENSE_FILE}" "${LICENSE}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${PROGRAM_FILE}" "" \
        "$INSTDIR\${PROGRAM_FILE}" 0 SW_SHOWNORMAL "" "$(ShortcutComment)"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM_FILE},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Unticked unless asked for, or already chosen by an earlier installation.
Section /o "$(AutostartSection)" AutostartSection
SectionEnd

; The Startup shortcut follows the choice on every installation.
Section "-Autostart"
    ${If} ${SectionIsSelected} ${AutostartSection}
        CreateShortcut "$SMSTARTUP\${SHORTCUT}" "$INSTDIR\${PROGRAM_FILE}" "" \
            "$INSTDIR\${PROGRAM_FILE}" 0 SW_SHOWNORMAL "" "$(ShortcutComment)"
    ${Else}
        Delete "$SMSTARTUP\${SHORTCUT}"
    ${EndIf}
SectionEnd

Function .onInit
    SetShellVarContext current
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "${AUTOSTART_SWITCH}" $1
    ${IfNot} ${Errors}
    ${OrIf} ${FileExists} "$SMSTARTUP\${SHORTCUT}"
        !insertmacro SelectSection ${AutostartSection}
    ${EndIf}
FunctionEnd

Section "Uninstall"
    !insertmacro CLOSE_RUNNING_PROGRAM
    Delete "$SMSTARTUP\${SHORTCUT}"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$INSTDIR\${PROGRAM_FILE}"
    Delete "$INSTDIR\${LICENSE_FILE}"
    ; The uninstaller that was started hands over to a copy of itself and
    ; ends: its file goes once it has ended. The folder only when empty: one
    ; the user chose may hold files of their own.
    ${For} $1 1 ${REMOVE_WAIT_TENTHS}
        Delete "$INSTDIR\${UNINSTALLER}"
        RMDir "$INSTDIR"
        ${IfNot} ${FileExists} "$INSTDIR\*.*"
            ${ExitFor}
        ${EndIf}
        Sleep 100
    ${Next}
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd
