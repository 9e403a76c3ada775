#pragma once

// Each window and control is an element of the page.
struct TWebElement;
using TNativeWidget = TWebElement;
