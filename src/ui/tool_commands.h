#pragma once
// The Tools menu commands that need windows of their own around the core
// report: the range dialog and busy notice of the upward waste light ratio,
// and the processing frame of the environmental vertical illuminance.
#include <optional>

#include "tools/tool_report.h"

class QWidget;

namespace wayglow {

struct AppState;
class Host;
class ProgressView;

// "&Upward Waste Light Ratio": the range of angles (FrmUwlrRange), then the
// report with the busy notice shown inside `parent` until it is written; the
// report ends in the viewer. std::nullopt when the range dialog was cancelled.
std::optional<ToolStatus> UpwardWasteLightCommand(AppState& state, Host& host, QWidget* parent);

// "&Environmental Vertical Illuminance": the report, its progress shown in
// `frame` (the main window's processing frame); it ends in the viewer.
ToolStatus EnvironmentalVerticalCommand(AppState& state, Host& host, ProgressView& frame);

}  // namespace wayglow
