/* Control ids of a module's dialog 100 (resource 100 itself is required by
 * the host). Parameter i of the module's table is shown in the edit control
 * KXM_ID_PARAMETER + i. Used by the .rc files as well, so #defines only. */
#ifndef KXM_IDS_H
#define KXM_IDS_H
#define KXM_DIALOG 100
#define KXM_ID_PARAMETER 1100
#define KXM_ID_LOAD 1001
#define KXM_ID_SAVE 1002
#endif
