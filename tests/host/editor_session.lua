-- The Ardour side of editor_check.sh, run through ardour7-lua.
--
-- Arguments (key=value, "set" may repeat):
--   phase=create|read
--   dir=<folder>        session folder
--   plugin=<name>       the VST 3 plug-in's name
--   set=<Title>=<value> plain parameter value to set (phase "create")
--   show=<Title>        a parameter to print (phase "read"; may repeat)
--
-- Phase "create": the dummy backend, a session with one stereo track "ZV" and
-- the plug-in on it, the parameters set, the session saved. Prints
--   ZV IDS <route id> <processor id>
-- for the window entry that makes Ardour open the plug-in's window at start.
-- Phase "read": loads the session and prints ZV VALUE <Title> = <plain value>
-- for each "show" parameter.
local opt = { set = {}, show = {} }
for _, a in ipairs(arg) do
  local k, v = a:match("^([^=]+)=(.*)$")
  if not k then error("bad argument '" .. a .. "'") end
  if k == "set" then
    local title, value = v:match("^(.*)=([^=]+)$")
    table.insert(opt.set, { title = title, value = tonumber(value) })
  elseif k == "show" then
    table.insert(opt.show, v)
  else
    opt[k] = v
  end
end
local session_name = "zveditor"

local function report(...)
  print("ZV " .. table.concat({ ... }, " "))
end

local function controls(proc)
  local plug = proc:to_insert():plugin(0)
  local map = {}
  for k = 0, plug:parameter_count() - 1 do
    local j = plug:nth_parameter(k, true)
    if plug:parameter_is_control(j) and plug:parameter_is_input(j) then
      local title = plug:parameter_label(j)
      if map[title] == nil then map[title] = k end
    end
  end
  return map
end

local backend = AudioEngine:set_backend("None (Dummy)", "", "")
if not backend then error("the dummy backend is not available") end
backend:set_device_name("Silence")
backend:set_sample_rate(48000)
backend:set_buffer_size(1024)
if AudioEngine:start(false) ~= 0 then error("the audio engine did not start") end

if opt.phase == "create" then
  create_session(opt.dir, session_name, 48000)
  if not Session then error("could not create the session") end
  local route = Session:new_audio_track(2, 2, nil, 1, "ZV", ARDOUR.PresentationInfo.max_order,
      ARDOUR.TrackMode.Normal, true):front()
  local proc = ARDOUR.LuaAPI.new_plugin(Session, opt.plugin, ARDOUR.PluginType.VST3, "")
  if proc:isnil() then error("Ardour does not know the plug-in '" .. opt.plugin .. "'") end
  if route:add_processor_by_index(proc, 0, nil, true) ~= 0 then error("the plug-in could not be inserted") end
  local map = controls(proc)
  for _, s in ipairs(opt.set) do
    local k = map[s.title]
    if k == nil then error("no parameter '" .. s.title .. "'") end
    ARDOUR.LuaAPI.set_processor_param(proc, k, s.value)
  end
  if Session:save_state("", false, false, false, false, false) ~= 0 then error("saving failed") end
  report("IDS", route:to_stateful():id():to_s(), proc:to_stateful():id():to_s())
elseif opt.phase == "read" then
  load_session(opt.dir, session_name)
  if not Session then error("could not load the session") end
  local route = Session:route_by_name("ZV")
  local proc = route:nth_plugin(0)
  local map = controls(proc)
  for _, title in ipairs(opt.show) do
    report("VALUE", title, "=", string.format("%.6f", ARDOUR.LuaAPI.get_processor_param(proc, map[title], true)))
  end
else
  error("unknown phase " .. tostring(opt.phase))
end
report("OK", opt.phase)
