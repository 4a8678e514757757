/* Ids of the library's dialogs, controls and strings; every dialog and
 * string exists in German (1031), English (1033) and French (1036). */
#ifndef LINDRA_RESOURCE_IDS_H
#define LINDRA_RESOURCE_IDS_H

#define IDD_PROPERTIES        101 /* plug-in property dialog (modeless) */
#define IDD_PRESET_NAME       102
#define IDD_PRESET_SELECTION  103
#define IDD_PROGRESS          104 /* "Loading DirectX Plug-Ins" */
#define IDD_EXCLUSION         105

/* Property dialog */
#define IDC_PAGE_TABS         100
#define IDC_STATIC_PRESETS    200
#define IDC_INIT              20
#define IDC_HELP_BUTTON       21
#define IDC_USER_PRESETS      500
#define IDC_SAVE              1000
#define IDC_LOAD              1001
#define IDC_DISABLED          1002
/* Preset name and selection */
#define IDC_PRESET_NAME       100
#define IDC_PRESET_LIST       100
#define IDC_REMOVE_PRESET     6
/* Progress window */
#define IDC_PROGRESS_NAME     100
/* Exclusion dialog */
#define IDC_ADD_EXCLUDED      3
#define IDC_REMOVE_EXCLUDED   4
#define IDC_EXCLUDED          1005
#define IDC_INCLUDED          1006

/* Storage messages of the presets */
#define IDS_PRESET_IN_USE     128
#define IDS_CANNOT_CREATE     129
#define IDS_CANNOT_OPEN       130
#define IDS_WRITE_ERROR       131
#define IDS_READ_ERROR        132
#define IDS_BAD_FORMAT        133
/* lindra_ErrorMsg: 256 + the code's low byte */
#define IDS_ERROR_BASE        256

#endif
