/*
 * Loads a bitmap resource from the resource handle into a CBitmap.
 */
#include "framework/GdiObject.h"

#include "framework/WinApp.h"

BOOL CBitmap::LoadBitmap(UINT id) {
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
}
