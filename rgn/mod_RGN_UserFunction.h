// The shaped-window library's facade: the only operations the rest of the program calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mod_RGN_Profile.h"

#include "toolkit/Boolean.h"
#include "toolkit/Form.h"
#include "win32/Win32Types.h"

// Sizes the window to the picture, cuts it to the picture's outline and, when paint is True, paints it.
void ShapeFormByPicture(double index, Window& window, Boolean paint);

// Canvas forms: begin once, then batches of added pictures closed by an apply.
void BeginCanvasForm(Window& window, double mode, double width, double height);
void AddCanvasPicture(double index, Window& window, double& x, double& y,
                      std::optional<COLORREF> colour = std::nullopt);
void ApplyCanvasRegion(Window& window);

std::int32_t GetPictureWidth(double index);
std::int32_t GetPictureHeight(double index);

// True when the two windows' outlines share a part made of more than one rectangle.
bool IsWindowOverlap(Window& first, Window& second);

// Shows the window and puts it at the top of the always-on-top band, neither moved nor resized.
void SetWindowTopmost(Window& window);

// The speech balloon with its tail's tip on (x, y) twips; tailSide 0 puts the tail at the lower left.
void ShowTalkWindow(Form& window, const std::string& text, double x, double y, double tailSide);

std::string ReadProfileValue(const std::string& section, const std::string& key);
// False when the file could not be written; it is then unchanged.
bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value);
// Several values of one section in one reading, and several in one write (all of them, or on false none); the
// rules are on the core's declarations (mod_RGN_Profile.h), as are those of the lock that makes a read and the
// write it leads to one step.
std::vector<std::string> ReadProfileValues(const std::string& section, const std::vector<std::string>& keys);
bool WriteProfileValues(const std::string& section, const mod_RGN_Profile::ProfileEntries& entries);
using ProfileWriteLock = mod_RGN_Profile::ProfileWriteLock;

// Twips and pixels at the screen's factors, and the ground line in twips; their rounding rules are on the core's
// declarations (mod_RGN_Proc_Units.h).
std::int32_t TwipsToPixelX(double twips);
std::int32_t TwipsToPixelY(double twips);
std::int32_t PixelToTwipsX(double pixels);
std::int32_t PixelToTwipsY(double pixels);
std::int32_t GetGroundLine();

// Processes pending window events once, then sleeps for the given time rounded to whole milliseconds.
void WaitWithEvents(double milliseconds);
