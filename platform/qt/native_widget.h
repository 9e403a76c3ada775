#pragma once

// Each window and control is a widget of the toolkit.
class QWidget;
using TNativeWidget = QWidget;
