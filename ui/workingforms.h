#pragma once
// The headers of the working windows built in this tree: a window's header is included when its target
// is linked (NUMLARK_HAVE_INPUTFORM, NUMLARK_HAVE_ANALYZEFORM, NUMLARK_HAVE_PREDICTFORM).

#ifdef NUMLARK_HAVE_INPUTFORM
#include "ui/inputform.h"
#endif
#ifdef NUMLARK_HAVE_ANALYZEFORM
#include "ui/analyzeform.h"
#endif
#ifdef NUMLARK_HAVE_PREDICTFORM
#include "ui/predictform.h"
#endif
