// Resource, control and command ids of Vantora.
// Shared by Vantora.rc (windres) and the C++ sources, so it holds #defines only.

#ifndef VANTORA_RESOURCE_H
#define VANTORA_RESOURCE_H

#ifndef IDC_STATIC
#define IDC_STATIC                      (-1)
#endif

// Dialog templates
#define IDD_ABOUTBOX                    100
#define IDD_VANTORA_DIALOG              102
#define IDD_TIMER_RANGE                 1142
#define IDD_TIMER_EVENT                 1144
#define IDD_TIMER_KEYS                  1340
#define IDD_TIMER_ALERTS                1360
#define IDD_USAGE                       1390
#define IDD_TIMER_WINDOW                320
#define IDD_NEW_TIMER                   321
#define IDD_TIME_IS_UP                  340

// Strings
#define IDS_ABOUTBOX                    101
#define IDS_APP_TITLE                   57344   // the application title, also the profile name
#define IDS_TIMER_SETTINGS              57345   // caption of the settings sheet

// Application icon, and the toolbar + bitmap that hold the menu icons
#define IDR_MAINFRAME                   128

// Menus
#define IDR_HELPMENU                    129     // menu bar of the main window
#define IDR_TRAYMENU                    1252    // popup of the tray icon; also the tray icon's id

// Button icons
#define IDI_BTN_HELP                    1008
#define IDI_BTN_DONATE                  1009
#define IDI_BTN_ABOUT_DONATE            1119
#define IDI_BTN_OK                      1120
#define IDI_BTN_CLOCK                   1122
#define IDI_BTN_STOP                    1128
#define IDI_BTN_RESET                   1130
#define IDI_BTN_SETTINGS                1132
#define IDI_BTN_TOPMOST_ON              1138
#define IDI_BTN_TOPMOST_OFF             1140
#define IDI_BTN_START                   1226

// Cursors
#define IDC_HANDCURSOR                  1007

// The alert sound is the WAVE resource with the *string* name "IDR_DEFAULTSOUND"
// (PlaySound looks it up by that name), so it deliberately has no number here.

// Main window (IDD_VANTORA_DIALOG) controls
#define IDC_BTN_DONATE                  1000
#define IDC_BTN_HELP                    1003
#define IDC_BTN_CLOCK_SETTINGS          1006
#define IDC_BTN_TIMER_SETTINGS          1010
#define IDC_BTN_START_STOP              1108
#define IDC_BTN_RESET                   1109
#define IDC_TIMER_DISPLAY               1111
#define IDC_BTN_ALWAYS_ON_TOP           1112
#define IDC_CLOCK_DISPLAY               1215
#define IDC_DATE_TEXT                   1217

// About box (IDD_ABOUTBOX) controls; its Ok button is IDOK
#define IDC_LINK_HOMEPAGE               1004
#define IDC_LINK_FEEDBACK               1028
#define IDC_BTN_ABOUT_DONATE            1118

// Timer Range page (IDD_TIMER_RANGE) controls
#define IDC_EDIT_HOURS                  1014
#define IDC_EDIT_MINUTES                1015
#define IDC_EDIT_SECONDS                1016
#define IDC_SPIN_HOURS                  1017
#define IDC_SPIN_MINUTES                1018
#define IDC_SPIN_SECONDS                1019
#define IDC_COMBO_TIMER_RANGE           1021

// Timer Event page (IDD_TIMER_EVENT) controls
#define IDC_COMBO_EVENT_TYPE            1020
#define IDC_COMBO_NOTIFY_TIMES          1022
#define IDC_COMBO_NOTIFY_MESSAGE        1030

// Keys page (IDD_TIMER_KEYS) controls
#define IDC_HOTKEY_START_STOP           1341
#define IDC_HOTKEY_RESET                1342
#define IDC_HOTKEY_SHOW_HIDE            1343
#define IDC_HOTKEY_SNOOZE               1640
// Alerts page (IDD_TIMER_ALERTS) controls
#define IDC_CHECK_WARN                  1361
#define IDC_EDIT_WARN_AMOUNT            1362
#define IDC_COMBO_WARN_UNIT             1363
#define IDC_CHECK_COUNT_ON              1364
#define IDC_RADIO_SOUND_BUILTIN         1365
#define IDC_RADIO_SOUND_FILE            1366
#define IDC_EDIT_SOUND_FILE             1367
#define IDC_BTN_SOUND_BROWSE            1368
#define IDC_BTN_SOUND_PLAY              1369
#define IDC_SOUND_FILE_STATE            1370
#define IDC_CHECK_KEEP_AWAKE            1371
#define IDC_CHECK_TRAY_PROGRESS         1372
#define IDC_CHECK_KEEP_COUNTDOWN        1373
// Alerts page, its At Zero group
#define IDC_CHECK_TIME_UP_WINDOW        1600
#define IDC_EDIT_RUN_PATH               1601
#define IDC_BTN_RUN_BROWSE              1602
#define IDC_EDIT_RUN_ARGUMENTS          1603

// Command-line help box (IDD_USAGE) controls; its button is IDOK
#define IDC_USAGE_TEXT                  1391

// A named timer's compact window (IDD_TIMER_WINDOW) controls
#define IDC_TIMERWND_DISPLAY            1500
#define IDC_TIMERWND_START_STOP         1501
#define IDC_TIMERWND_RESET              1502

// New Timer dialog (IDD_NEW_TIMER) controls; its buttons are IDOK and IDCANCEL
#define IDC_NEWTIMER_NAME               1510
#define IDC_NEWTIMER_TIME               1511
#define IDC_NEWTIMER_MESSAGE            1512
#define IDC_NEWTIMER_SOUND              1513
#define IDC_NEWTIMER_BROWSE             1514
#define IDC_NEWTIMER_WARNING            1515
#define IDC_NEWTIMER_RUN                1641
#define IDC_NEWTIMER_RUN_BROWSE         1642

// "Time is up" window (IDD_TIME_IS_UP) controls
#define IDC_TIMESUP_LIST                1620
#define IDC_TIMESUP_NOTE                1621
#define IDC_TIMESUP_SNOOZE              1622
#define IDC_TIMESUP_SNOOZE_TIME         1623
#define IDC_TIMESUP_RESTART             1624
#define IDC_TIMESUP_STOP                1625

// Help menu commands; ID_MENU_HELP is on the toolbar only (it gives no menu item an icon)
#define ID_MENU_HELP                    1011
#define ID_MENU_DONATE                  1012
#define ID_MENU_HOMEPAGE                1013
#define ID_MENU_ABOUT                   1014
#define ID_MENU_EXIT                    1115

// Tray menu commands
#define ID_TRAY_RESTORE                 1253
#define ID_TRAY_MINIMISE                1254
#define ID_TRAY_EXIT                    1255
#define ID_TRAY_ABOUT                   1256
#define ID_TRAY_NEW_TIMER               1260
#define ID_TRAY_SNOOZE                  1261
// A named timer's item in the tray menu: one id for each of the thirty timers there may be
#define ID_TRAY_TIMER_FIRST             1270

// System menu entry appended at run time for the About box
#define IDM_ABOUTBOX                    0x0010
#define IDM_NEW_TIMER                   0x0020

#endif // VANTORA_RESOURCE_H
