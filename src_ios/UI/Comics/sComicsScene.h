#pragma once
#include "UI/Comics/cCameraProperty.h"
#include "UI/Comics/cComicsItem.h"
#include "UI/Comics/cComicsPicture.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/uiControl3d.h"
#include <list>
#include <vector>

typedef cComicsItem<ruk::cMultilineText> tComicsText;
typedef cComicsItem<cComicsPicture<ruk::cControl>> tComicsPicture2d;
typedef cComicsItem<cComicsPicture<ruk::cControl3d>> tComicsPicture3d;

// One scene of a comic. It holds its items, which are child views of the comic.
struct sComicsScene
{
    std::vector<tComicsText*> texts;
    // Flat and 3D pictures in one list, in the order of their names.
    std::vector<iComicsItem*> pictures;
    std::vector<cCameraProperty> cameras;
    std::list<ruk::Float> showTimes;
    ruk::Float timeShowing = 0;
};
